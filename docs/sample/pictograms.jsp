<%@ page contentType="text/html; charset=Shift_JIS" %>
<html><head><title>今日の天気</title></head><body>
<p> 今日の天気 </p>
<p>東京  晴れ</p>
<p>大阪  くもり</p>
<p>札幌  雪</p>
<p>那覇  雨</p>
<p>参照で書いた絵文字: &#63647;&#63648;</p>
<a href="week.jsp" accesskey="1">週間天気</a><br>
<a href="index.jsp" accesskey="2">ﾄｯﾌﾟへ</a>
</body></html>
