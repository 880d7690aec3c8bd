<html><body>
<p>1:<jsp:getProperty name="user" property="nickName" /></p>
<p>2:<jsp:getProperty name=user property=nickName /></p>
<p>3:<jsp:getProperty name=user property=nickName/></p>
<p>4:<jsp:getProperty name=user property="nickName"/></p>
<p>5:<jsp:getProperty property="nickName"/></p>
<p>6:<jsp:getProperty/></p>
<p>7:<jsp:getProperty name='user' property='nickName'/></p>
<p>8:<jsp:getProperty name= 	user property=age/></p>
<p>9:<jsp:getProperty name=	 user property=age/></p>
<p>10:<jsp:getProperty beanname="x" name="user" property="age"/></p>
<p>11:<jsp:getProperty name="user" property="age">•Â‚¶–Y‚ê<br/>‘±‚«</p>
<p>12:<jsp:getproperty name="user" property="age"/>¬•¶Žš</p>
</body></html>
