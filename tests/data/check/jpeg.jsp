<%@ page contentType="text/html; charset=Shift_JIS" %>
<html><head><title>“_ŒŸ</title></head><body>
<img src="photo.JPG" alt="ŽÊ^">
</body></html>
