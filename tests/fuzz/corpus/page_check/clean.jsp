<%@ page contentType="text/html; charset=Shift_JIS" %>
<html><head><title>点検</title></head><body>
<% String id = request.getParameter("id"); %>
<p>今日は晴れ&#63647;</p>
<a href="table.jsp" accesskey="1">表の例</a><br>
<a href="detail.jsp?id=<%= id %>" accesskey="2">詳細</a><br>
<a href="<%= request.getContextPath() %>/menu.jsp">メニュー</a><br>
<a href="http://example.jp/">外へ</a> <a href="#top">上へ</a> <a href="mailto:a@example.jp">メール</a>
<img src="../../../img/1.gif"><font color="red">赤</font>
<!-- <table> in a comment is never shown -->
</body></html>
