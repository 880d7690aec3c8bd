<%@ page contentType="text/html; charset=Shift_JIS" %>
<html><head><title>“_ŒŸ</title></head><body>
<object declare id="app" data="app.jam" type="application/x-jam"></object>
</body></html>
