<html><body>About <%= "&#63888;" %> <a href="index.jsp">top</a></body></html>
