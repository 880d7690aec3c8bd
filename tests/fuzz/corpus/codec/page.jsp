<%@ page contentType="text/html; charset=Shift_JIS" %>
<html><body>‚±‚ñ‚É‚¿‚Í¢ŠE
&#63647; øŸùü <%= user.getName() %>
</body></html>
