<%@ page contentType="text/html; charset=Shift_JIS" %>
<html><head><title>“_ŒŸ</title></head><body>
<a href="clean.jsp" accesskey="10">\</a>
</body></html>
