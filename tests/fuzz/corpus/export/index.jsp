<%@ page contentType="text/html; charset=Shift_JIS" %>
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=Shift_JIS">
<title>トップ&#63647;</title>
</head>
<body>
<img src="img/logo.gif" alt="ロゴ"><br>
晴れ &#63648; 曇り<br>
新しい絵文字<br>
<a href="menu.jsp" accesskey="1">メニュー</a><br>
<a href="news.jsp?id=<%= id %>#top">ニュース</a><br>
<a href="/about.jsp">このサイトについて</a><br>
<a href="missing.jsp">準備中</a><br>
ようこそ <%= user.getName() %> さん
</body>
</html>
