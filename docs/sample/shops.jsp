<%@ page contentType="text/html; charset=Shift_JIS" %>
<jsp:useBean id="shop" class="sample.ShopBean" scope="request"/>
<html>
<head><title>カフェ・ヴェルモラ 店舗案内</title></head>
<body>
<center>&#63647; 店舗案内 &#63647;</center>
<hr>
<table border="1">
<tr><td>本店</td><td>駅前 ①番出口すぐ</td></tr>
<tr><td>二号店</td><td>商店街 ㈱ヴェルモラ ビル 2F</td></tr>
</table>
&#63879;ご予約 <%= shop.getPhone() %><br>
<a href="menu.jsp" accesskey="1">メニュー</a><br>
<a href="access.jsp" accesskey="1">地図</a><br>
<a href="index.jsp" accesskey="0">トップへ</a>
</body>
</html>
