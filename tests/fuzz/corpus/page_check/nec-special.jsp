<%@ page contentType="text/html; charset=Shift_JIS" %>
<html><head><title>“_ŒŸ</title></head><body>
<p>”Ô† ‡@‡A‡B ‚Æ’PˆÊ ‡_</p>
</body></html>
