<html><body>’N‚©‚ç‚àƒŠƒ“ƒN‚³‚ê‚Ä‚¢‚È‚¢</body></html>
