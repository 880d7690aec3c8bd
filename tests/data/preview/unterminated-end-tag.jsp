<p>‘O</p><jsp:useBean id="a">’†
</jsp:useBean
