<html><body>
<p><jsp:getProperty name="a" property="b"/></p>
<p><jsp:getProperty name="a" property="c"></p>
</body></html>
