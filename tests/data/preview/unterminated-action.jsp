<html><body>
<jsp:include page="a.jsp"/>‘O
<jsp:include page="b.jsp"
