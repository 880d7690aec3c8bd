<%@ page contentType="text/html; charset=Shift_JIS" %>
<html><head><title>“_ŒŸ</title></head><body>
<%
  // a scriptlet of several lines, gone from what the handset gets
%><%= "Œ©o‚µ" %> <table border=1><tr><td>1</td></tr></table>
</body></html>
