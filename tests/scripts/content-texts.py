#!/usr/bin/python3
"""Runs the content's text loaders on tiny tables, catalogues and text files, and shows that a text which would reach
a player in English only, or a catalogue line that nothing uses, stops the build with a message that names it."""

import re
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

CHECKOUT = Path(__file__).resolve().parents[2]
sys.path[:0] = [str(CHECKOUT / "tools" / "content"), str(CHECKOUT / "content" / "game")]

import build  # noqa: E402
import config  # noqa: E402
import glossaries  # noqa: E402
import sources  # noqa: E402
import textfiles  # noqa: E402
import typography  # noqa: E402
from languages import LANGUAGES  # noqa: E402
from mistakes import Mistakes  # noqa: E402
from output import LOCALES, Output  # noqa: E402

# Nine versions of a catalogue's text, one in each language after English, each standing for its language: its code,
# the Greek one in Greek letters.
IN_ITS_OWN_LETTERS = {"el": "ελ"}
NINE = " | ".join(IN_ITS_OWN_LETTERS.get(language.code, language.code) for language in LANGUAGES[1:])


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
        self.assertEqual(written["el_GR"]["continent_9/title_FlameRush"], "ελ")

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
        out, mistakes = Output(), Mistakes()
        sources._read_texts(path, out, mistakes)
        if mistakes:
            raise ValueError("\n".join(mistakes.lines()))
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
            "English only": ("[ui]\nfine = A | B | C | D | E | F | G | H | Θ | J\nok = OK\n", "line 3: ui/ok has 1"),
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

    def test_a_text_for_one_kind_of_thing_is_written_only_by_the_languages_whose_words_differ(self):
        written = self.read("""\
            [ui]
            new = New! | Neu! | Nouveau\u00a0! | Nuovo! | ¡Nuevo! | Nowy! | Yeni! | Novo! | Νέο! | Naujas!
            new.skill = | | Nouvelle\u00a0! | Nuova! | ¡Nueva! | Nowa! | | Nova! | Νέα! |
            combatType = Kind: {0} | Art: {0} | Type : {0} | Tipo: {0} | Tipo: {0} | Rodzaj: {0} | Tür: {0} | Tipo: {0} | Είδος: {0} | Rūšis: {0}
            combatType_skill = skill | Fähigkeit | compétence | abilità | habilidad | umiejętność | beceri | habilidade | ικανότητα | įgūdis
            """)
        self.assertEqual(written["pl_PL"]["ui/new.skill"], "Nowa!")
        self.assertEqual(written["el_GR"]["ui/new.skill"], "Νέα!")
        for locale in ("en_US", "de_DE", "tr_TR", "lt_LT"):
            self.assertNotIn("ui/new.skill", written[locale])
        self.assertEqual(written["lt_LT"]["ui/new"], "Naujas!")
        self.assertEqual(written["pl_PL"]["ui/combatType_skill"], "umiejętność")

    def test_a_text_for_one_kind_of_thing_needs_its_text_for_every_kind_and_the_same_placeholders(self):
        some = " | | | | | Nowa {0} | | | | "
        every = "new = " + " | ".join(["{0}"] * 10) + "\n"
        cases = {
            "no text for every kind": (f"[ui]\nnew.skill = {some}\n",
                                       "ui/new.skill is a text for one kind of thing, but there is no ui/new"),
            "a kind that is none": (f"[ui]\n{every}new.skil = {some}\n", "ui/new.skil names no kind of thing"),
            "two kinds": (f"[ui]\n{every}new.skill.item = {some}\n", "ui/new.skill.item names no kind of thing"),
            "another placeholder": (f"[ui]\n{every}new.skill = {some.replace('0', '1')}\n",
                                    r"ui/new.skill in pl_PL fills \['\{1\}'\], but the text for every kind fills"),
            "no language at all": ("[ui]\nnew.skill = | | | | | | | | | \n", "ui/new.skill has 0 versions"),
            "an empty version of the text for every kind": (
                "[ui]\nnew = " + " | ".join(["{0}"] * 9) + " | \n" + f"new.skill = {some}\n", "ui/new has 9 versions"),
        }
        for name, (text, named) in cases.items():
            with self.subTest(name), self.assertRaisesRegex(ValueError, named):
                self.read(text)


# A text as the content writes it, in its ten languages, and a catalogue line as the tables' catalogues do.
READY = ["Yes, please!", "Ja, bitte!", "Oui, merci\u00a0!", "Sì, grazie!", "¡Sí, claro!", "Tak, proszę!",
         "Evet, lütfen!", "Sim, claro!", "Ναι, παρακαλώ!", "Taip, prašau!"]
MEADOW = ["Landing Meadow", "Landewiese", "Pré d'Atterrissage", "Prato d'Approdo", "Prado del Aterrizaje",
          "Łąka Lądowania", "İniş Çayırı", "Prado da Aterragem", "Λιβάδι Προσγείωσης", "Nusileidimo pieva"]


def shifted(versions):
    """Every way in which the versions after the English move one column, the count kept: one written twice, so that
    those after it move right and the last is lost, or one missing, so that those after it move left and the last
    column is written twice."""
    for place in range(1, len(versions)):
        yield f"right from {place}", versions[:place] + [versions[place - 1]] + versions[place:-1]
        if place < len(versions) - 1:
            yield f"left from {place}", versions[:place] + versions[place + 1:] + versions[-1:]


class TextMistakes(unittest.TestCase):
    """Every mistake of a texts file stops the build in one line that names the file and the line, and all of a
    run's mistakes are listed."""

    def mistakes(self, content, name="ui.txt"):
        path = Path(self.enterContext(tempfile.TemporaryDirectory())) / name
        path.write_bytes(content if isinstance(content, bytes) else textwrap.dedent(content).encode())
        out, found = Output(), Mistakes()
        sources._read_texts(path, out, found)
        for line in [*out.plural_form_mistakes(), *out.kind_form_mistakes()]:
            found.add(line)
        return found.lines()

    def test_the_content_as_it_is_written_passes(self):
        self.assertEqual(self.mistakes("[ui]\nready = " + " | ".join(READY) + "\n"), [])

    def test_every_mistake_of_a_file_is_listed_with_its_line(self):
        ok = " | ".join(["OK"] * 10)
        some = " | ".join(f"{{0}} {word}" for word in READY)
        lines = [  # (the line, what its mistake says), the texts before any bundle first
            (f"early = {ok}", "early comes before any line that names its bundle"),
            ("[ui", '"[ui" is no bundle\'s name: a bundle is named as [name] or'),
            ("[u i]", '"u i" is no bundle\'s name'),
            ("[ui]", None),
            (f"ok = {ok}", None),
            ("ok = " + " | ".join(["OK"] * 9 + ["Gerai"]), "ui/ok is given again with other texts; "),
            ("ready " + " | ".join(READY), 'has no "=": a text is written as key = en | de |'),
            (" = " + " | ".join(READY), 'a text has no key before its "="'),
            ("ready now = " + " | ".join(READY), 'the key "ready now" holds \' \''),
            ("tabbed = " + " | ".join(READY).replace("Ja, bitte!", "Ja,\tbitte!"),
             "ui/tabbed in de_DE holds a tab, which the game does not draw: write a space"),
            ("counted = " + some.replace("{0} Tak", "{1} Tak"),
             "ui/counted in pl_PL fills {1}, where the English fills {0}: each version fills the placeholders of"),
            ("lost = " + some.replace("{0} Ja", "Ja"), "ui/lost in de_DE fills none, where the English fills {0}"),
            ("open = " + some.replace("{0} Sim", "{0 Sim"), "ui/open in pt_PT writes a brace that is no placeholder"),
            ("odd = " + some.replace("{0} Yes", "{1} Yes"), "ui/odd in English fills {1}, where every other version "
                                                             "fills {0}"),
            ("extra = " + " | ".join(READY) + " | Jah", 'ui/extra has 11 versions split by "|", not one for each'),
            ("gap = " + " | ".join(READY).replace("Sim, claro!", ""), "ui/gap has 9 versions that are not empty, not "
                                                                       "one for each of the 10 languages: the pt_PT "
                                                                       "version is empty"),
            ("turns_few = | | | | | {0} tury | | | | {0} ėjimai", "ui/turns_few is a plural form of no text"),
            ("[languages, the same in every language]", None),
            ("title_el_GR = Ελλη\tνικά", "languages/title_el_GR in every language holds a tab"),
            ("title_de_DE = Deutsch | Deutsch", "languages/title_de_DE is a name, written once for every language"),
            ("[ui, English only]", '"English only" is no kind of bundle'),
            (f"skipped = {ok}", None),
        ]
        found = self.mistakes("# The mistakes that authors make.\n" + "\n".join(line for line, _ in lines) + "\n")
        expected = [(f"ui.txt, line {number}: ", what) for number, (_, what) in enumerate(lines, 2) if what]
        self.assertEqual(len(found), len(expected), "\n".join(found))
        for place, what in expected:
            self.assertTrue(any(place in line and what in line for line in found), f"{place}{what}")
        self.assertIn("ui.txt, line 6 gives it first", found[3])

    def test_a_file_in_another_encoding_or_with_a_byte_order_mark_is_named(self):
        text = "[ui]\nready = " + " | ".join(READY) + "\n"
        # Two lines written in an 8-bit encoding, as an editor may save a file: "ö" and "é" as one byte each.
        other = (text
                 + "size = Size | Größe | Taille | Misura | Tamaño | Rozmiar | Boyut | Tamanho | Μέγεθος | Dydis\n"
                 + "club = Club | Verein | Société | Club | Club | Klub | Kulüp | Clube | Σύλλογος | Klubas\n")
        cases = {
            "a byte-order mark": (b"\xef\xbb\xbf" + text.encode(), ["ui.txt, line 1: begins with a byte-order mark"]),
            "another encoding": (other.encode().replace("ö".encode(), b"\xf6").replace("é".encode(), b"\xe9"),
                                 ["ui.txt, line 3: is not UTF-8 (the byte 0xF6 at byte 17), nor is 1 more line: "
                                  "the file seems saved in another encoding; save it as UTF-8"]),
        }
        for name, (content, expected) in cases.items():
            with self.subTest(name):
                found = self.mistakes(content)
                self.assertEqual(len(found), len(expected), found)
                for line, part in zip(found, expected):
                    self.assertIn(part, line)

    def test_a_version_moved_by_one_column_is_caught_in_every_place(self):
        cases = {name: f"ready = {' | '.join(versions)}" for name, versions in shifted(READY)}
        self.assertEqual(len(cases), 17)
        # A plural form leaves most languages empty, so that one version may move alone and keep the count; where
        # its words hold no letter of its own language, the language's plural rules tell.
        for few in (["", "", "", "", "", "Zostało {0} ładunki", "", "", "", "Liko {0} ėjimai"],
                    ["", "", "", "", "", "Gotowa za {0} tury", "", "", "", "Po {0} ejimu"]):
            for start, end in ((5, 4), (5, 6), (9, 8)):
                moved = list(few)
                moved[start], moved[end] = "", few[start]
                cases[f"a plural form, {few[start]} moved to {LOCALES[end]}"] = f"ready_few = {' | '.join(moved)}"
        counted = " | ".join(f"{{0}} {word}" for word in READY)
        for name, line in cases.items():
            with self.subTest(name):
                lines = self.mistakes(f"[ui]\nready_X = {counted}\n{line}\n")
                self.assertEqual(len(lines), 1, lines)
                self.assertRegex(lines[0], r"ui.txt, line 3: ui/ready(_few)?: the \w+ version .*(has no Greek letter|"
                                           r"writes|in Greek letters|both|form, which \w+ gives no count)")
                self.assertIn("in the order en_US | de_DE | fr_FR | it_IT | es_ES | pl_PL | tr_TR | pt_PT | el_GR | "
                              "lt_LT", lines[0])

    def test_each_language_is_told_by_what_it_writes(self):
        cases = {  # (language, version): what is said of it
            (1, "Größer"): None, (1, "Większy"): 'writes "ę", a letter of pl_PL and lt_LT, not of de_DE',
            (6, "Daha büyük"): None,
            (3, "Daha büyük"): 'writes "ü", a letter of de_DE, fr_FR, es_ES and tr_TR, not of it_IT',
            (6, "Kırmızı"): None, (9, "Kırmızı"): 'writes "ı", a letter of tr_TR, not of lt_LT',
            (7, "Não"): None, (4, "Não"): 'writes "ã", a letter of pt_PT, not of es_ES',
            (4, "¿Más?"): None, (4, "Más?"): 'writes "?" without the "¿" that opens it',
            (3, "¡Sì!"): 'writes "¡", which only es_ES writes',
            (2, "Prêt\u00a0?"): None, (2, "Prêt?"): "writes one of ! ? ; without the no-break space before it",
            (7, "Pronto\u00a0?"): "sets a no-break space before one of ! ? ;, as only fr_FR does",
            (8, "Έτοιμο;"): None, (8, "OK"): None, (8, "Gotowe"): "has no Greek letter",
            (5, "Έτοιμο"): "is in Greek letters, which only el_GR writes",
            (1, "Сила"): 'writes "С", a letter of none of the languages',
        }
        for (place, version), said in cases.items():
            versions = ["OK", *(f"v{number}" for number in range(1, 8)), "ελ", "v9"]
            versions[place] = version
            with self.subTest(version=version, place=LOCALES[place]):
                found = textfiles.check_columns("ui/ok", list(zip(LOCALES, versions)))
                if said is None:
                    self.assertIsNone(found)
                else:
                    self.assertIn(f"the {LOCALES[place]} version \"{version}\" {said}", found)

    def test_a_plural_form_stands_only_in_a_language_whose_rules_give_it(self):
        self.assertEqual(textfiles.plural_forms("de_DE"), {"one", "other"})
        self.assertLessEqual({"one", "few", "many", "other"}, textfiles.plural_forms("pl_PL"))
        versions = ["", "", "", "", "Gotowa za {0} tury", "", "", "", "", "Po {0} ejimu"]
        found = textfiles.check_columns("ui/ready_few", list(zip(LOCALES, versions)), ["few"])
        self.assertIn('the es_ES version "Gotowa za {0} tury" is a "few" form, which es_ES gives no count', found)
        versions[4:6] = versions[5:3:-1]
        self.assertIsNone(textfiles.check_columns("ui/ready_few", list(zip(LOCALES, versions)), ["few"]))

    def test_every_language_but_english_has_its_letters(self):
        self.assertEqual({textfiles.language(locale) for locale in LOCALES[1:]}, set(textfiles.LETTERS))
        self.assertEqual([textfiles.language(locale) for locale in LOCALES[1:]], list(config.OTHER_LANGUAGES))


class CatalogueMistakes(unittest.TestCase):
    def mistakes(self, content):
        path = Path(self.enterContext(tempfile.TemporaryDirectory())) / "place.txt"
        path.write_bytes(content if isinstance(content, bytes) else content.encode())
        found = Mistakes()
        config.Catalogue(path, "place.toml", found)
        return found.lines()

    def test_every_line_of_a_catalogue_is_held_to_its_languages(self):
        meadow = " | ".join(MEADOW[1:])
        lines = [
            ("# A comment", None),
            ("Landing = " + meadow.replace("Nusileidimo", "Nusi\tleidimo"), '"Landing" in lt holds a tab'),
            ("Ember Hill = " + meadow.replace("Łąka", "Łąka {1}"),
             '"Ember Hill" in pl fills {1}, where the English fills none'),
            ("Ember Hill = " + meadow, '"Ember Hill" has a line already, line 3'),
            ("Old Hill " + meadow, 'no " = " after the English in: Old Hill'),
            ("Cold Hill = " + " | ".join(MEADOW[1:8] + MEADOW[9:] * 2),
             '"Cold Hill": the el version "Nusileidimo pieva" has no Greek letter. Each version stands in its '
             "language's column, in the order en | de | fr | it | es | pl | tr | pt | el | lt"),
        ]
        found = self.mistakes(b"\xef\xbb\xbf" + "\n".join(line for line, _ in lines).encode() + b"\n")
        expected = ["place.txt, line 1: begins with a byte-order mark"]
        expected += [f"place.txt, line {number}: {what}" for number, (_, what) in enumerate(lines, 1) if what]
        self.assertEqual(len(found), len(expected), "\n".join(found))
        for line, part in zip(found, expected):
            self.assertIn(part, line)

    def test_a_version_moved_by_one_column_is_caught_in_every_place(self):
        self.assertEqual(self.mistakes("Landing = " + " | ".join(MEADOW[1:]) + "\n"), [])
        cases = dict(shifted(MEADOW))
        self.assertEqual(len(cases), 17)
        for name, versions in cases.items():
            with self.subTest(name):
                lines = self.mistakes(f"{versions[0]} = {' | '.join(versions[1:])}\n")
                self.assertEqual(len(lines), 1, lines)
                self.assertRegex(lines[0], r"place.txt, line 1: \"Landing Meadow\": the \w+ version")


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

    def test_every_mistake_is_listed_with_the_line_that_gives_the_text(self):
        path = Path(self.enterContext(tempfile.TemporaryDirectory())) / "ui.txt"
        snow = " | ".join(READY).replace("Tak,", "Tak \u2603")
        path.write_text(f"[ui]\nsnow = {snow}\nfine = {' | '.join(READY)}\n"
                        f"spaced = {' | '.join(READY).replace(chr(0xa0), ' ')}\n", encoding="utf-8")
        out = Output()
        sources._read_texts(path, out, Mistakes())
        found = list(typography.mistakes(out.texts(), self.FONTS, out.places()))
        self.assertEqual(len(found), 2, found)
        self.assertRegex(found[0], r"ui.txt, line 2: ui/snow in pl_PL has characters that the fonts cannot draw: "
                                   r"U\+2603 \(snowman\)")
        self.assertRegex(found[1], r"ui.txt, line 4: ui/spaced in fr_FR has a space that breaks")



class Glossaries(unittest.TestCase):
    """A word that a language's glossary sets aside for a concept is refused in a text whose English names that concept,
    with the place that gives the text; a note for the reader, another concept's own word and a text about something
    else pass."""

    GLOSSARY = textwrap.dedent("""\
        | English | German | Forms | Not |
        |---|---|---|---|
        | fight, battle (of two teams) | Kampf | m | Schlacht, Gefecht (only in the story) |
        | skill | Fähigkeit | f | Attacke |
        | talent | Talent | n | Fähigkeit |
        """)

    def mistakes(self, *texts, glossary=GLOSSARY):
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        (folder / "de.md").write_text(glossary, encoding="utf-8")
        versions = {("ui", f"text_{number}"): [english, german, *["ok"] * (len(LOCALES) - 2)]
                    for number, (english, german) in enumerate(texts)}
        places = {("ui", f"text_{number}"): f"ui.txt, line {number + 2}" for number in range(len(texts))}
        return list(glossaries.mistakes(versions, places, folder))

    def test_a_word_set_aside_for_the_concept_that_the_english_names_is_refused(self):
        cases = {  # (English, German): the word refused, or None
            ("Win two battles!", "Gewinne die Schlacht!"): "Schlacht",
            ("A new skill!", "Eine neue ATTACKE!"): "Attacke",
            ("Win the fight!", "Gewinne das Gefecht!"): None,
            ("Skills and talents", "Fähigkeit und Talent"): None,
            ("A new move", "Eine neue Attacke"): None,
            ("Win the fight!", "Gewinne die Schlachten!"): None,
        }
        for (english, german), refused in cases.items():
            with self.subTest(german):
                found = self.mistakes((english, german))
                self.assertEqual(len(found), 0 if refused is None else 1, found)
                if refused:
                    self.assertIn(f'ui.txt, line 2: ui/text_0 in de_DE writes "{refused}", which ', found[0])
                    self.assertIn("de.md sets aside for", found[0])

    def test_a_word_set_aside_stays_so_whatever_the_row_before_ends_with(self):
        # The last word of one row's own and the first of the next do not make a phrase that passes as an own word.
        glossary = textwrap.dedent("""\
            | English | Portuguese | Forms | Not |
            |---|---|---|---|
            | catch | apanhar; captura | | |
            | orb | orbe | m. (o orbe) | a orbe, esfera |
            """)
        found = self.mistakes(("Use an orb!", "Usa a orbe!"), glossary=glossary)
        self.assertEqual(len(found), 1, found)
        self.assertIn('writes "a orbe"', found[0])

    def test_the_line_names_the_concept_and_the_glossarys_word(self):
        found = self.mistakes(("Fine.", "Gut."), ("Win two battles!", "Gewinne die Schlacht!"))
        self.assertEqual(len(found), 1, found)
        self.assertRegex(found[0], r'^ui.txt, line 3: ui/text_1 in de_DE writes "Schlacht", which \S*de.md sets aside '
                                   r'for "fight, battle \(of two teams\)": the glossary\'s word is "Kampf"$')


class TextsThatNameWhatTheGameShows(unittest.TestCase):
    """A tip that names a button, or a text that quotes a name, says it as the game writes it in that language: a
    player who is told to tap "Pradėk atrakinti" looks for a button of that name, and finds "Pradėti atrakinti"."""

    # Tips that name a button, each with the text of that button: (bundle/key of the tip, bundle/key of the button).
    TIPS_NAMING_A_BUTTON = [
        ("tutorials/FirstChest/title_3", "ui/startDecrypt"),
        ("tutorials/FirstStage/description_2", "ui/buttonLabelCombat"),
        ("tutorials/Training/title_3", "ui/buttonLabelUpgrade"),
        ("tutorials/Training/description_3", "ui/buttonLabelUpgrade"),
    ]
    # The marks that each language quotes a name with, opening and closing.
    QUOTES = re.compile(r"[„“\"«]\s?([^„“”\"«»]+?)\s?[“”\"»]")

    @classmethod
    def setUpClass(cls):
        out, mistakes = Output(), Mistakes()
        for path in sorted((CHECKOUT / "content" / "texts").glob("*.txt")):
            sources._read_texts(path, out, mistakes)
        cls.texts = {f"{bundle}/{key}": versions for (bundle, key), versions in out.texts().items()}
        # The names of the tables' things in each language: English, then the catalogue's versions.
        cls.names = []
        for path in sorted((CHECKOUT / "content" / "game" / "texts").glob("*.txt")):
            for line in path.read_text(encoding="utf-8").splitlines():
                english, separator, others = line.partition(" = ")
                if separator and not line.startswith("#"):
                    cls.names.append([english.strip(), *(other.strip() for other in others.split("|"))])

    def test_a_tip_names_its_button_as_the_button_reads(self):
        for tip, button in self.TIPS_NAMING_A_BUTTON:
            for locale, said, label in zip(LOCALES, self.texts[tip], self.texts[button]):
                with self.subTest(tip=tip, locale=locale):
                    # "¡Luchar!" is named as "Toca Luchar", "Μάχη!" as "Πάτα «Μάχη!»".
                    self.assertIn(label.strip("¡!\u00a0 ").casefold(), said.casefold(),
                                  f"{tip} names the button {button} otherwise")

    def test_a_quoted_name_is_a_text_that_the_game_shows_in_that_language(self):
        for column, locale in enumerate(LOCALES):
            shown = {versions[column] for versions in self.texts.values()}
            shown |= {names[column] for names in self.names if len(names) == len(LOCALES)}
            shown |= {text.rstrip("!.\u00a0 ") for text in shown}
            for key, versions in self.texts.items():
                for quoted in self.QUOTES.findall(versions[column]):
                    if "{" in quoted:
                        continue
                    with self.subTest(key=key, locale=locale):
                        self.assertTrue(quoted in shown, f"{key} quotes \"{quoted}\", which no text of {locale} reads")


if __name__ == "__main__":
    unittest.main()
