<%@ page contentType="text/html; charset=Shift_JIS" %>
<jsp:useBean id="shop" class="sample.ShopBean" scope="request"/>
<html>
<head><title>カフェ・ヴェルモラ</title></head>
<body bgcolor="#ffffff" text="#333333">
<center>&#63647; <font color="#cc6600">カフェ・ヴェルモラ</font> &#63647;</center>
<hr>
<%-- 本日のおすすめ --%>
&#63865;本日のおすすめ: <jsp:getProperty name="shop" property="special_menu"/><br>
&#63872;営業時間 10:00～22:00<br>
&#63879;ご予約 <%= shop.getPhone() %><br>
<% if (shop.isOpen()) { %>
ただいま営業中です&#63888;<br>
<% } %>
<hr>
&#63658;<a href="menu.jsp" accesskey="1">メニュー</a><br>
&#63659;<a href="map.jsp" accesskey="2">アクセス</a><br>
&#63660;<a href="news.jsp" accesskey="3">お知らせ</a><br>
<hr>
<center>&#63712;&#63713;&#63714; ｶﾌｪ･ｳﾞｪﾙﾓﾗ</center>
</body>
</html>
