#!/usr/bin/python3
"""Runs the content's text loaders on tiny tables, catalogues and text files, and shows that a text which would reach
a player in English only, or a catalogue line that nothing uses, stops the build with a message that names it."""

import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

CHECKOUT = Path(__file__).resolve().parents[2]
sys.path[:0] = [str(CHECKOUT / "tools" / "content"), str(CHECKOUT / "content" / "game")]

import build  # noqa: E402
import config  # noqa: E402
import sources  # noqa: E402
import typography  # noqa: E402
from output import LOCALES, Output  # noqa: E402

NINE = " | ".join(["de", "fr", "it", "es", "pl", "tr", "pt", "el", "lt"])


def bundles(out):
    """The written locale bundles, as {locale: {bundle/key: text}}."""
    files = out.finish()
    found = {locale: {} for locale in LOCALES}
    for locale in LOCALES:
        for path, content in files.items():
            prefix = f"locale/{locale}/"
            if path.startswith(prefix):
                bundle = path[len(prefix):].removesuffix(".properties")
                for line in content.decode().splitlines():
                    key, _, text = line.partition("=")
                    found[locale][f"{bundle}/{key}"] = text
    return found


class Catalogues(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.out = Output()

    def load(self, catalogue, *entries, check=True):
        """Writes the catalogue of the table `place` and hands the loader each (key, entry) of the table."""
        (self.folder / "place.txt").write_text(textwrap.dedent(catalogue), encoding="utf-8")
        tables = config.ConfigOutput(self.out, self.folder)
        for key, entry in entries:
            tables.texts("place", "continent_9", key, entry)
        if check:
            tables.check_catalogues()

    def test_every_title_and_description_is_written_in_all_ten_languages(self):
        self.load(f"""\
            # A comment, and a blank line, are passed over.

            Ember Hill = {NINE.replace("de", "Glühhügel")}
            Warm, even at night. = {NINE}
            Flame Rush = {NINE}
            """, ("stage_9_1", {"name": "Ember Hill", "about": "Warm, even at night."}), ("FlameRush", {}))
        written = bundles(self.out)
        self.assertEqual(written["en_US"]["continent_9/title_stage_9_1"], "Ember Hill")
        self.assertEqual(written["de_DE"]["continent_9/title_stage_9_1"], "Glühhügel")
        self.assertEqual(written["lt_LT"]["continent_9/description_stage_9_1"], "lt")
        self.assertEqual(written["el_GR"]["continent_9/title_FlameRush"], "el")

    def test_a_title_that_is_a_name_is_the_same_in_every_language_without_a_line(self):
        (self.folder / "place.txt").write_text(f"Naps in warm ashes. = {NINE}\n", encoding="utf-8")
        tables = config.ConfigOutput(self.out, self.folder)
        tables.texts("place", "monsters/monsters", "Cindercub", {"about": "Naps in warm ashes."}, title_is_a_name=True)
        tables.check_catalogues()
        written = bundles(self.out)
        self.assertEqual({written[locale]["monsters/monsters/title_Cindercub"] for locale in LOCALES}, {"Cindercub"})
        self.assertEqual(written["pl_PL"]["monsters/monsters/description_Cindercub"], "pl")

    def test_the_build_stops_on_a_text_that_would_fall_back_to_english(self):
        hill = ("stage_9_1", {"name": "Ember Hill"})
        cases = {
            "no line": ("Other Hill = " + NINE, [hill], ["place.toml", "continent_9/title_stage_9_1", '"Ember Hill"',
                                                        "no line in", "place.txt"]),
            "eight versions": ("Ember Hill = " + NINE.removesuffix(" | lt"), [hill],
                               ["place.toml", "continent_9/title_stage_9_1", '"Ember Hill"', "8 versions", "line 1"]),
            "an empty version": ("Ember Hill = " + NINE.replace("fr", " "), [hill],
                                 ["place.toml", "continent_9/title_stage_9_1", '"Ember Hill"', "8 versions"]),
            "ten versions": ("Ember Hill = " + NINE + " | en", [hill], ["continent_9/title_stage_9_1", "10 versions"]),
            "an English text holding the separator": (
                "Hill = " + NINE, [("stage_9_2", {"name": "Hill = Mound"})],
                ["place.toml", "continent_9/title_stage_9_2", '"Hill = Mound"', "split a line"]),
            "an English text holding a bar": (
                "Hill = " + NINE, [("stage_9_2", {"name": "Hill | Mound"})],
                ["place.toml", "continent_9/title_stage_9_2", '"Hill | Mound"', "split a line"]),
            "a stale line": ("Ember Hill = " + NINE + "\nOld Hill = " + NINE, [hill],
                             ["place.txt, line 2", '"Old Hill"', "no text of place.toml"]),
            "a line without its English": (NINE, [hill], ["place.txt, line 1"]),
            "a line given twice": ("Ember Hill = " + NINE + "\nEmber Hill = " + NINE, [hill],
                                   ["place.txt, line 2", '"Ember Hill"', "line 1"]),
        }
        for name, (catalogue, entries, named) in cases.items():
            with self.subTest(name), self.assertRaises(ValueError) as refusal:
                self.load(catalogue, *entries)
            for part in named:
                self.assertIn(part, str(refusal.exception), name)

    def test_a_catalogue_that_no_table_reads_is_stale(self):
        (self.folder / "places.txt").write_text(f"Ember Hill = {NINE}\n", encoding="utf-8")
        with self.assertRaisesRegex(ValueError, r"places.txt, line 1: \"Ember Hill\" is no text of places.toml"):
            self.load(f"Ember Hill = {NINE}\n", ("stage_9_1", {"name": "Ember Hill"}))

    def test_a_missing_catalogue_is_named(self):
        tables = config.ConfigOutput(self.out, self.folder)
        with self.assertRaisesRegex(ValueError, r"place.toml: continent_9/title_Ridge \"Ridge\" has no line in .*place.txt"):
            tables.texts("place", "continent_9", "Ridge", {})


class TextFiles(unittest.TestCase):
    def read(self, text):
        path = Path(self.enterContext(tempfile.TemporaryDirectory())) / "ui.txt"
        path.write_text(textwrap.dedent(text), encoding="utf-8")
        out = Output()
        sources._read_texts(path, out)
        return bundles(out)

    def test_only_a_bundle_that_says_so_holds_texts_that_every_language_writes_the_same(self):
        written = self.read("""\
            [ui]
            ok = OK | OK | OK | OK | OK | OK | OK | OK | OK | Gerai
            [languages, the same in every language]
            title_el_GR = Ελληνικά
            """)
        self.assertEqual(written["lt_LT"]["ui/ok"], "Gerai")
        self.assertEqual({written[locale]["languages/title_el_GR"] for locale in LOCALES}, {"Ελληνικά"})

    def test_a_text_in_fewer_languages_is_refused_with_its_file_and_line(self):
        cases = {
            "English only": ("[ui]\nfine = A | B | C | D | E | F | G | H | I | J\nok = OK\n", "line 3: ui/ok has 1"),
            "an empty version": ("[ui]\nok = OK | | OK | OK | OK | OK | OK | OK | OK | OK\n", "line 2: ui/ok has 9"),
            "an unknown kind of bundle": ("[ui, English only]\nok = OK\n", "line 1"),
            "an empty name": ("[languages, the same in every language]\ntitle_en_US =\n", "line 2"),
        }
        for name, (text, named) in cases.items():
            with self.subTest(name), self.assertRaisesRegex(ValueError, "ui.txt, " + named):
                self.read(text)

    def test_a_generator_cannot_hand_over_english_alone(self):
        for translations in (["OK"], ["OK"] * 9, ["OK"] * 11):
            with self.subTest(len(translations)), self.assertRaisesRegex(ValueError, "ui/ok has"):
                Output().text("ui", "ok", *translations)

    def test_a_plural_form_is_written_only_by_the_languages_that_need_it(self):
        written = self.read("""\
            [ui]
            turns_1 = next turn | nächster Zug | prochain tour | turno | turno | następna tura | tur | turno | γύρος | ėjimas
            turns_X = {0} turns | {0} Züge | {0} tours | {0} turni | {0} turnos | {0} tur | {0} tur | {0} turnos | {0} γύροι | {0} ėjimų
            turns_few = | | | | | {0} tury | | | | {0} ėjimai
            """)
        self.assertEqual(written["pl_PL"]["ui/turns_few"], "{0} tury")
        self.assertEqual(written["lt_LT"]["ui/turns_few"], "{0} ėjimai")
        self.assertNotIn("ui/turns_few", written["de_DE"])
        self.assertNotIn("ui/turns_few", written["en_US"])

    def test_a_plural_form_needs_its_text_for_any_count_and_the_same_placeholders(self):
        some = " | | | | | {0} tury | | | | "
        cases = {
            "no text for any count": (f"[ui]\nturns_few = {some}\n", "ui/turns_few is a plural form of no text"),
            "another placeholder": (f"[ui]\nturns = {' | '.join(['{0}'] * 10)}\nturns_few = {some.replace('0', '1')}\n",
                                    r"ui/turns_few in pl_PL fills \['\{1\}'\]"),
            "no language at all": ("[ui]\nturns_few = | | | | | | | | | \n", "ui/turns_few has 0 versions"),
        }
        for name, (text, named) in cases.items():
            with self.subTest(name), self.assertRaisesRegex(ValueError, named):
                self.read(text)


class Typography(unittest.TestCase):
    """The checks of texts that the build makes with the fonts that the package ships."""

    FONTS = [build.FONT_FOLDER / name for name in build.FONTS]
    PERCENT = ["{0}%", "{0}\u00a0%", "{0}\u202f%", "{0}%", "{0}\u00a0%", "{0}%", "%{0}", "{0}%", "{0}%", "{0}\u00a0%"]

    def check(self, *versions):
        typography.check({("generic", "percent"): self.PERCENT, ("ui", "sample"): versions}, self.FONTS)

    def test_texts_as_the_game_writes_them_pass(self):
        self.check("Ready? 35%", "Bereit? 35\u00a0%", "Prêt\u00a0? 12\u202f345 à 35\u202f%", "Pronto? {0}", "¡Listo!",
                   "Gotowa? Żółć", "Hazır mı? %35", "Pronto? ção", "Έτοιμο; Ωω", "Paruošta? ėųį")

    def test_the_build_names_the_text_and_what_is_wrong_with_it(self):
        fine = ["{0}"] * 10
        cases = {
            "a character without a glyph": (5, "Gotowa \u2603", r"ui/sample in pl_PL .* cannot draw: U\+2603"),
            "a sign beside a placeholder": (1, "um {1}%", r"ui/sample in de_DE places a per-cent sign itself"),
            "a sign before a placeholder": (6, "%{0} daha", r"ui/sample in tr_TR places a per-cent sign itself"),
            "a percentage in another form": (1, "35%", r"ui/sample in de_DE writes '35%'"),
            "a breakable space before the sign": (4, "35 %", r"ui/sample in es_ES writes '35 %'"),
            "a breakable space in French": (2, "Prêt ?", r"ui/sample in fr_FR has a space that breaks"),
        }
        for name, (language, text, named) in cases.items():
            versions = list(fine)
            versions[language] = text
            with self.subTest(name), self.assertRaisesRegex(ValueError, named):
                self.check(*versions)


if __name__ == "__main__":
    unittest.main()
