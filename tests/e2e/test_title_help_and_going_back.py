"""What a newcomer reaches for first, end to end in the real program under a window manager: the
title marks unsaved changes with "*" before the page's name and drops the mark when undo brings
the saved text back; F1 opens the help page in the web browser; and after a link of the preview
led to another page, Alt+Left reopens the page it left (after the save prompt), its caret on the
line it was on, and Alt+Right goes forward again."""
import os

from velmora_e2e import Velmora, geometry, read, run, scratch, wait_for, xdotool
from test_preview_pane import BLUE, click_pane, colours, settled_pane

# A blue link to the next page over the pane's top rows, then lines to put the caret on.
FIRST = (b"<html><body style=\"margin:0\">"
         b"<a href=\"next.jsp\" style=\"display:block;height:60px;background:#0000ff\">&nbsp;</a>\r\n"
         b"<p>two</p>\r\n<p>three</p>\r\n<p>four</p>\r\n</body></html>\r\n")
NEXT = b"<p>next</p>\r\n"


def test_the_title_marks_changes_until_undo_brings_the_saved_text_back(build_dir):
    app = Velmora(build_dir)
    app.args = [scratch(app.root, "page.jsp", NEXT)]
    with app:
        app.wait_title("page.jsp - Velmora")
        app.type("x")
        app.wait_title("*page.jsp - Velmora")
        app.key("ctrl+z")
        app.wait_title("page.jsp - Velmora")


def test_f1_opens_the_help_page(build_dir):
    app = Velmora(build_dir)
    app.args = [scratch(app.root, "page.jsp", NEXT)]
    with app:
        app.wait_title("page.jsp - Velmora")
        app.key("F1")
        wait_for(lambda: app.launches("browser"), "the browser to be asked")
        help_page = os.path.join(os.path.dirname(app.executable), "help.html")
        assert app.launches("browser") in ([help_page], ["file://" + help_page]), app.launches("browser")


def test_alt_left_reopens_the_page_a_preview_link_left_and_alt_right_goes_forward(build_dir):
    app = Velmora(build_dir)
    folder = os.path.join(app.root, "site")
    os.makedirs(folder)
    first = scratch(folder, "first.jsp", FIRST)
    following = scratch(folder, "next.jsp", NEXT)
    app.args = [first]
    with app:
        app.wait_title("first.jsp - Velmora")
        # The caret on line 3, then the link.
        app.key("ctrl+g")
        dialog = app.wait_dialog("行へ移動")
        app.focus(dialog)
        app.type("3")
        app.key("Return")
        app.wait_dialog_gone(dialog)
        settled_pane(app, lambda pixels: BLUE in colours(pixels))
        click_pane(app, 30)
        app.wait_title("next.jsp - Velmora")

        # A change on the next page (the keyboard back in the editor, as a click there gives it):
        # the save prompt comes first, Return saves it.
        app.focus()
        x, y, _, _ = geometry(app.window)
        xdotool("mousemove", "--sync", str(x + 300), str(y + 300), "click", "1")
        app.key("ctrl+Home")
        app.type("N")
        app.key("alt+Left")
        app.answer_message("Return")
        app.wait_title("first.jsp - Velmora")
        assert read(following) == b"N" + NEXT

        # Back on line 3: what is typed lands at its start.
        app.focus()
        app.type("B")
        app.key("ctrl+s")
        lines = FIRST.split(b"\r\n")
        lines[2] = b"B" + lines[2]
        wait_for(lambda: read(first) == b"\r\n".join(lines), "the text typed on line 3 saved")

        app.key("alt+Right")
        app.wait_title("next.jsp - Velmora")
        app.key("alt+Left")
        app.wait_title("first.jsp - Velmora")


if __name__ == "__main__":
    run()
