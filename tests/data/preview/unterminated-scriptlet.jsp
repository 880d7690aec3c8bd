<html><body>
<p>‘O</p>
<% if (x) {
<p>Œã</p>
</body></html>
