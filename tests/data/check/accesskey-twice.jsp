<%@ page contentType="text/html; charset=Shift_JIS" %>
<html><head><title>“_ŒŸ</title></head><body>
<a href="clean.jsp" accesskey="5">ˆê</a>
<a href="table.jsp" accesskey="5">“ñ</a>
</body></html>
