"""The index page's links, checked in a browser session a page test already has: every
link leads to a file of the built folder, the lessons are exactly the examples' sessions,
each opening KORVEL with its name, and the start links open the two programs."""
import pathlib
import urllib.parse
import urllib.request

from selenium.webdriver.common.by import By

from browser_session import check, wait_for


def lesson_names(source):
    return sorted(path.name[:-len(".keys")] for path in (source / "examples").glob("*.keys")
                  if not path.name.endswith(".run.keys"))


def served(address):
    with urllib.request.urlopen(address, timeout=10) as answer:
        return answer.status == 200


def index_links(driver, base, source):
    """`base` is the built folder's address, ending in a slash."""
    driver.get(base + "index.html")
    links = driver.execute_script(
        "return [...document.querySelectorAll('a[href]')].map((a) => a.href)")
    broken = [link for link in links if not served(link)]
    check(links and not broken, f"the index's {len(links)} links all lead to files ({broken})")
    lessons = [urllib.parse.urlsplit(link) for link in links if "lesson=" in link]
    check(sorted(urllib.parse.parse_qs(link.query)["lesson"][0] for link in lessons) ==
          lesson_names(pathlib.Path(source)) and
          all(link.path.endswith("/korvel.html") for link in lessons),
          "the index lists every lesson of examples/, each opening KORVEL with its name")
    for link, page, ready in (("start-korvel", "korvel.html", "document.title === 'KORVEL'"),
                              ("start-pelira", "pelira.html",
                               "window.pelira && pelira.shown() === 1")):
        driver.get(base + "index.html")
        driver.find_element(By.ID, link).click()
        check(wait_for(driver, ready) and driver.current_url == base + page,
              f"the index's start link opens {page}")
