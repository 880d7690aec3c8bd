<%@ page contentType="text/html; charset=Shift_JIS" %>
<html><head><title>“_ŒŸ</title></head><body>
<a href="no-such-page.jsp#top">‚È‚¢</a>
</body></html>
