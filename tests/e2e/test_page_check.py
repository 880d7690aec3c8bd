"""The page check end to end with the real program: F7 (表示 → ページの点検) opens the panel of
findings for a page with a table, a real double-click on the finding's row puts the caret at the
"<table>" of line 3 (so what is typed next lands there), and the saved page holds it."""
from velmora_e2e import Velmora, double_click_chosen_finding, run, scratch, type_and_save

PAGE = b"<html>\r\n<%-- a comment --%><body>\r\n<p>\x93\xfa\x96\x7b</p> <table>\r\n</body></html>\r\n"


def test_a_double_click_on_a_finding_puts_the_caret_there(build_dir):
    app = Velmora(build_dir)
    path = scratch(app.root, "table.jsp", PAGE)
    app.args = [path]
    with app:
        app.wait_title("table.jsp - Velmora")
        app.key("F7")
        double_click_chosen_finding(app)
        type_and_save(app, "X", path, PAGE.replace(b" <table>", b" X<table>"))


if __name__ == "__main__":
    run()
