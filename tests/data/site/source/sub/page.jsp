<html>
<body>
<a href="../menu.jsp#list">ƒƒjƒ…[‚Ö</a>
<% int x = 1; %>
<a href="other.jsp">‚à‚¤‚Ð‚Æ‚Â</a>
</body>
</html>
