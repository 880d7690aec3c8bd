<%@ page contentType="text/html; charset=Shift_JIS" %>
<html>
<head><title>式の表示</title></head>
<body>
<p>名前：<%= user.getName() %>さん</p>
<p>条件：<%= a < b && c > d %></p>
<p>引用：<%= "ソフト" + 'x' %></p>
<p>実体：<%=&amp;%>と<%=&lt;br&gt;%></p>
<p>空：[<%=%>]、隣接：[<%=a%><%=b%>]</p>
<p>絵文字：<%=&#63888;%>、<%= "&#63888;晴れ" %>、<%=&#63647;%></p>
<jsp:include page=<%=&#63888;%>footer.jsp>後
</body>
</html>
