<html><body>
<p>Žc‚é<%= "x" %></p>
<p>Á‚¦‚é<%= user.getName()
</p>
</body></html>
