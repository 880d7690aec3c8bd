<html><body>
<jsp:useBean id="cart" class="shop.Cart" scope="session"></jsp:useBean>
<jsp:include page="header.jsp" flush="true"/>Next
<jsp:include page="menu.jsp"><jsp:param name="title" value="a>b"/></jsp:include>
<p><jsp:forward page="top.jsp"></jsp:forward></p>
<jsp:setProperty name="cart" property="*"/>
<p>–{•¶</p>
</body></html>
