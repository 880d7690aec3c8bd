<html><body>
<p>ハンバーガー：<jsp:getProperty note="ハame=1" name="menu" property="item"/></p>
<p><jsp:getProperty name="menu" alt="パroperty=2" property="price"/>円</p>
<p>表示ソフト能力：<jsp:getProperty name=ナビ property=ポイント/></p>
</body></html>
