<html><body>
<p><%= a <%= b %> c %></p>
<% String s = "<%= v %>"; %>Œã
<% if (loggedIn) { %><p>‚æ‚¤‚±‚»<%= name %>‚³‚ñ</p><% } else { %><p>ƒƒOƒCƒ“</p><% } %>
<%-- <%= hidden %> --%>•\Ž¦
<%! int count = 0; %><%@ include file="menu.jsp" %>
</body></html>
