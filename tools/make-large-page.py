#!/usr/bin/env python3
"""Writes a realistic i-mode JSP page of an exact size in Shift-JIS (code page 932): Japanese
text, expressions, scriptlets, property tags, action tags, comments and pictogram references,
with CRLF line ends.  The default size, 1,048,575 bytes, is the largest page the editor opens.

    tools/make-large-page.py OUT.jsp [SIZE]
"""
import sys

HEADER = """<%@ page contentType="text/html; charset=Shift_JIS" %>
<%@ page import="jp.example.shop.*" %>
<jsp:useBean id="user" class="jp.example.shop.User" scope="session"/>
<jsp:useBean id="cart" class="jp.example.shop.Cart" scope="session"/>
<html>
<head><title>ｼｮｯﾌﾟ 新着情報</title></head>
<body bgcolor="#ffffff" text="#000000">
<center>&#63647;今日のお知らせ&#63647;</center>
<hr>
"""

FOOTER = """<hr>
<a href="index.jsp" accesskey="0">&#63888;トップへ戻る</a>
</body>
</html>
"""

# One entry of the list; {n} numbers it, {p} is a pictogram code of the basic set.
ITEM = """<%-- 第{n}件 --%>
<p>&#{p};<font color="#ff0000">【新着】</font>商品番号{n}：<%= cart.getItemName({n}) %><br>
価格：<%= cart.getPrice({n}) %>円（税込）&#63880;<br>
<jsp:getProperty name="user" property="nickname"/>様へのおすすめです。ｶﾀｶﾅでも読めます。<br>
<% if (cart.isInStock({n})) {{ %>在庫あり&#63710;<% }} else {{ %>品切れ&#63711;<% }} %>
<a href="item.jsp?id={n}" accesskey="{k}">詳しくはこちら</a></p>
<jsp:include page="banner.jsp" flush="true"/>
"""

# Codes of pictograms that have pictures (F89F-F8FC, F940-F9FC, in decimal).
PICTOGRAMS = [63647 + i for i in range(0, 50)] + [63808 + i for i in range(0, 40)]


def make_page(size):
    head = HEADER.replace("\n", "\r\n").encode("cp932")
    foot = FOOTER.replace("\n", "\r\n").encode("cp932")
    body = bytearray()
    n = 1
    while True:
        item = ITEM.format(n=n, p=PICTOGRAMS[n % len(PICTOGRAMS)], k=n % 10)
        item = item.replace("\n", "\r\n").encode("cp932")
        if len(head) + len(body) + len(item) + len(foot) > size:
            break
        body += item
        n += 1
    # Spaces after the last tag fill the page to exactly SIZE without cutting a character.
    page = head + bytes(body) + foot
    return page + b" " * (size - len(page))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    size = int(sys.argv[2]) if len(sys.argv) == 3 else 1048575
    page = make_page(size)
    assert len(page) == size
    with open(sys.argv[1], "wb") as f:
        f.write(page)


if __name__ == "__main__":
    main()
