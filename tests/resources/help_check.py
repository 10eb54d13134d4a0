#!/usr/bin/python3
"""Checks the help pages the program opens: every topic the commands and dialogs ask for is an anchor
exactly once, each topic says something, links inside the help lead somewhere, and the pages are
well-formed, self-contained UTF-8 HTML."""
import html.parser
import os
import sys

# The topics that the command table and the dialogs open with the help viewer.
COMMAND_TOPICS = [
    "Main_Contents", "new", "save_as", "create_lines", "create_solids", "create_texts",
    "insert_blocks", "draw_free_line", "create_ellipses_center_axis_angles",
    "create_ellipses_axis_angles", "create_polylines", "create_rectangles", "create_traces",
    "grid_on_off", "snap_on_off", "objsnap_on_off", "intsnap_on_off",
    "create_circles_radius_point", "create_circles_three_points", "create_circles_diameter_points",
    "create_arcs_center_start_end", "create_arcs_three_points", "create_chamfers", "create_donuts",
    "move_objects", "copy_objects", "rotate_objects", "scale_objects", "bring_to_front",
    "send_to_back", "erase_objects", "match_props", "zoom_all", "zoom_extents", "zoom_window",
    "zoom_inout", "manage_layers", "manage_styles", "change_drawing_settings", "change_current_line_type",
    "mirror_objects", "set_base_cmd", "Mail_To_the_Team", "print", "export_page",
]
DIALOG_TOPICS = [
    "specify_points", "donut_options_dialog", "draw_text_dialog", "select_block_dialog",
    "chamfer_options_dialog", "bmp_options_dialog", "open_symbol_dialog", "save_symbol_dialog",
    "page_options_dialog",
]
MAIN_PAGE = "NorvoCAD.htm"
# The page of its own that "Contact us..." and the About picture open in the browser.
OWN_PAGE = "NorvoCAD_SM2DT.HTM"
# A topic shorter than this holds a heading at most, not an explanation.
MIN_TOPIC_TEXT = 120

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}


class Page(html.parser.HTMLParser):
    """Collects ids, links, the text under each id and every nesting fault."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []  # (tag, id or None)
        self.ids = []
        self.links = []
        self.external = []
        self.faults = []
        self.text = {}
        self.links_under = {}
        self.charset = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for name in ("src", "href", "action"):
            value = attrs.get(name)
            if value is None:
                continue
            if name == "href" and tag == "a" and "://" not in value and not value.startswith("//"):
                self.links.append(value)
                for _, element_id in self.stack:
                    if element_id is not None:
                        self.links_under.setdefault(element_id, []).append(value)
            else:
                self.external.append(f"<{tag} {name}={value!r}>")
        if tag == "meta" and "charset" in attrs:
            self.charset = attrs["charset"].lower()
        if "id" in attrs:
            self.ids.append(attrs["id"])
            self.text.setdefault(attrs["id"], [])
        if tag not in VOID:
            self.stack.append((tag, attrs.get("id")))

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.stack.pop()

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not self.stack or self.stack[-1][0] != tag:
            open_tag = self.stack[-1][0] if self.stack else "nothing"
            self.faults.append(f"</{tag}> at line {self.getpos()[0]} closes {open_tag}")
            return
        self.stack.pop()

    def handle_data(self, data):
        for _, element_id in self.stack:
            if element_id is not None:
                self.text[element_id].append(data)


def read_page(folder, name, failures):
    path = os.path.join(folder, name)
    try:
        with open(path, "rb") as file:
            data = file.read()
    except OSError as error:
        failures.append(f"{name}: {error}")
        return None
    try:
        source = data.decode("utf-8")
    except UnicodeDecodeError as error:
        failures.append(f"{name}: not UTF-8 ({error})")
        return None
    page = Page()
    page.feed(source)
    page.close()
    if not source.lstrip().lower().startswith("<!doctype html>"):
        failures.append(f"{name}: no HTML doctype")
    if page.charset != "utf-8":
        failures.append(f"{name}: declares charset {page.charset!r}, not utf-8")
    failures.extend(f"{name}: {fault}" for fault in page.faults)
    failures.extend(f"{name}: {tag} left open" for tag, _ in page.stack)
    failures.extend(f"{name}: external asset {asset}" for asset in page.external)
    for element_id in set(page.ids):
        if page.ids.count(element_id) > 1:
            failures.append(f"{name}: id {element_id!r} occurs {page.ids.count(element_id)} times")
    return page


def check_links(name, page, pages, failures):
    for link in page.links:
        target, _, anchor = link.partition("#")
        target = target or name
        if target not in pages:
            failures.append(f"{name}: link {link!r} leads to no help page")
        elif anchor and pages[target] is not None and anchor not in pages[target].ids:
            failures.append(f"{name}: link {link!r} leads to no anchor")


def main(folder):
    failures = []
    pages = {name: read_page(folder, name, failures) for name in (MAIN_PAGE, OWN_PAGE)}
    main_page = pages[MAIN_PAGE]
    if main_page is not None:
        for topic in COMMAND_TOPICS + DIALOG_TOPICS:
            count = main_page.ids.count(topic)
            if count != 1:
                failures.append(f"{MAIN_PAGE}: topic {topic!r} is an anchor {count} times")
                continue
            words = " ".join("".join(main_page.text[topic]).split())
            if len(words) < MIN_TOPIC_TEXT:
                failures.append(f"{MAIN_PAGE}: topic {topic!r} says only {words!r}")
        # The table of contents reaches every topic.
        contents = main_page.links_under.get("Main_Contents", [])
        for topic in COMMAND_TOPICS + DIALOG_TOPICS:
            if topic != "Main_Contents" and f"#{topic}" not in contents:
                failures.append(f"{MAIN_PAGE}: the contents lead not to topic {topic!r}")
    own_page = pages[OWN_PAGE]
    if own_page is not None and f"{MAIN_PAGE}#Main_Contents" not in own_page.links:
        failures.append(f"{OWN_PAGE}: no link to the help contents")
    if main_page is not None and OWN_PAGE not in main_page.links:
        failures.append(f"{MAIN_PAGE}: no link to {OWN_PAGE}")
    for name, page in pages.items():
        if page is not None:
            check_links(name, page, pages, failures)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: help_check.py HELP_FOLDER")
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
