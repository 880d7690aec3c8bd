<%@ page contentType="text/html; charset=Shift_JIS" %>
<html><head><title>“_ŒŸ</title></head><body>
<marquee>‚¨’m‚ç‚¹</marquee>
</body></html>
