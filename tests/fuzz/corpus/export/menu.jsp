<html>
<head><title>メニュー</title>
<link rel="stylesheet" href="style.css"></head>
<body>
<a href="index.jsp">トップ</a><br>
<a href="sub/page.jsp">詳しく</a> &#xE63F;<br>
<form action="index.jsp"><input type="submit" value="&#63647;送信"></form>
</body>
</html>
