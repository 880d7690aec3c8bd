<%@ page contentType="text/html; charset=Shift_JIS" %>
<html><head><title>“_ŒŸ</title></head><body>
<script type="text/javascript">document.write("<table>");</script>
</body></html>
