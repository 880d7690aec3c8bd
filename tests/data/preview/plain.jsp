<html><head><title>お知らせ</title></head>
<body bgcolor="#ffffff">
<p>表示ソフト&amp;能力 &lt;テスト&gt; 5% off</p>
<a href="next.jsp" accesskey="1">次へ</a>