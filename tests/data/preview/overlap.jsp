<html><body>
<p>‘O<%>Œã</p>
<p>a<%>b<%>c</p>
<p><%>%>Žc‚è</p>
<p><%><%= x %></p>
<p>[<%%>]</p>
</body></html>
