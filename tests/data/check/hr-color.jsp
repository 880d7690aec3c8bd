<%@ page contentType="text/html; charset=Shift_JIS" %>
<html><head><title>“_ŒŸ</title></head><body>
<hr color="#ff0000">
</body></html>
