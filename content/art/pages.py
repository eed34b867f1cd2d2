"""Which 2D pictures share pages. A screen puts on the GPU only the pages that it draws from, and a page gets mipmaps as
soon as one of its pictures is drawn smaller than its size, so pictures lie together by the screens that draw them,
and those drawn small lie on pages of their own. Whatever the fight may draw lies on pages that the grouping screen
has already put on the GPU, so that no page is first read in the middle of a fight. Pictures named nowhere here (the
shop's, the settings', the leaderboard's, the details screen's) share the atlas's remaining pages. A monster's cards
lie on a page of that monster's, made where the cards are."""

# In order: of two groups whose patterns match a name, the first one decides.
GROUPS = [
    # An empty skill slot, drawn at its size among the fight's skills.
    ("fight", ["monsterdetails/skill/empty"]),
    # The pieces of a monster's card, which the grouping screen, the fight and the collection draw around the
    # portraits. The fight's team lines draw the cards far smaller than their size, and the collection's shrink as
    # they scroll in, so this page gets mipmaps.
    ("card", ["hud/bkg/mf_*_back", "hud/bkg_grey/mf_*_back", "hud/bkg/monster_frame", "hud/bkg/monster_frame_shadow",
              "hud/frg/mf_over_ref", "hud/frg/frame_*_[1-4]", "hud/frg_grey/frame_*_[1-4]",
              "hud/frg/monster_power_frame", "hud/frg/monster_power_frame_grey", "hud/icons/icon_monsterpower",
              "hud/icons_grey/icon_monsterpower", "hud/frg/mf_label_*", "hud/bkg/mf_label_new", "hud/frg/mf_arrow_blue",
              "hud/frg/mf_arrow_blue_ani", "hud/frg/mf_monstername_label", "hud/bkg/mf_selected_frame",
              "hud/bars/bar_monster_level*", "hud/bars/bar_*_level", "hud/bars/mf_prog_energy*",
              "hud/icons/icon_element_*", "hud/icons_grey/icon_element_*"]),
    # Skill icons, which grow in from nothing in the fight.
    ("small", ["monsterdetails/skill/*"]),
    # The home screen's header and buttons and the map's stage badges, which the fight's header shows as well.
    ("map", ["hud/bars/progress_gold_bar", "hud/bars/progress_p_xp_bar", "hud/bars/progress_e_xp_bar",
             "hud/bars/progress_quorbite_bar", "hud/bars/progress_reflection_bar", "hud/bkg/label_coming_soon",
             "hud/buttons/button_green_up", "hud/buttons/button_menu_up", "hud/buttons_grey/button_menu_up",
             "hud/frg/[0-5]", "hud/frg/[pe]", "hud/frg/circle_[pe]", "hud/frg/effect_circle",
             "hud/frg/upgrade_reflection", "hud/icons/icon_continentchange", "hud/icons/icon_gold",
             "hud/icons/icon_leaderboard", "hud/icons/icon_[pe]_xp", "hud/icons/icon_plus", "hud/icons/icon_quorbite",
             "hud/icons/icon_quorbits", "hud/icons/icon_settings", "hud/icons/icon_shop", "hud/icons/icon_treasure",
             "hud/icons/lock_icon", "hud/icons_grey/icon_continentchange", "hud/icons_grey/icon_pvp"]),
    # The grouping screen, the fight and its result around the cards: the fight's header, buttons and clock, the
    # collection's filters beside the team, and the rewards.
    ("fight", ["hud/bars/loading_progress_frame", "hud/bars/progress_[pe]_xp_bar_load", "hud/bkg/background_[pe]",
               "hud/bkg/background_vignette", "hud/bkg/chest_*", "hud/bkg/combat_over_stats_background",
               "hud/bkg/fi_button_open_overlay", "hud/bkg/filter_background", "hud/bkg/flag_red",
               "hud/bkg/monster_shadow", "hud/bkg/treasure_shadow", "hud/bkg/xp_Frame", "hud/buttons/button_back",
               "hud/buttons/button_up_heal", "hud/buttons_grey/button_green_up", "hud/buttons_grey/button_up_heal",
               "hud/buttons/filter_area_outline", "hud/buttons/filter_selected_glow", "hud/frg/effect_circle_mask",
               "hud/frg/grouping_line", "hud/frg/icon_stage_star", "hud/frg/range_label_*", "hud/frg/selected_outline",
               "hud/icons/checkmark_green", "hud/icons/icon_back", "hud/icons/icon_chestlevel", "hud/icons/icon_engram",
               "hud/icons/icon_formula", "hud/icons/icon_health", "hud/icons/icon_next", "hud/icons/icon_up",
               "hud/icons/icon_vs", "hud/icons/icon_treasure_*", "hud/icons/questionmark_glow", "hud/icons/replay",
               "hud/icons_grey/icon_formula", "hud/icons_grey/icon_quorbits", "hud/movies/clock_*",
               "monsterdetails/skill_grey/*", "monsterdetails/talent/*", "monsterdetails/talent_grey/*",
               # What opens over the fight and its result without a loading of its own: the question before giving
               # up, an unlocked reward, the tutorial's callouts, the chamber's popup and its balances.
               "hud/bkg/popup_*", "hud/bkg/frame_*", "hud/bkg/shine*", "hud/bkg/unlock", "hud/bkg/background",
               "hud/movies/unlockSpark_*", "hud/buttons/button_red_*", "hud/callouts/*", "hud/icons/icon_x",
               "hud/bars/coins_bar", "hud/bars/engram_bar", "hud/bars/quorbide_bar", "hud/bars/shop_bar",
               "hud/frg/pricelabel_*", "hud/frg_grey/pricelabel_*", "hud/frg/sub_header", "hud/icons_grey/icon_engram",
               "hud/icons_grey/icon_health", "hud/icons_grey/icon_p_xp", "hud/icons_grey/icon_treasure_*"]),
    # The lines between the cards of a team, which the grouping screen and the fight draw.
    ("lines", ["monstercards/lines/*", "monstercards/bkg/empty_slot"]),
    # The grey plates of the stages that the map shows locked.
    ("locked", ["locations_*/icon/stage_*", "locations_*/icon/dungeon_*", "locations_*/icon/boss_*"]),
    # The rarity stickers of the fight's rewards, apart from the chests themselves.
    ("banner", ["chests/banner/*"]),
]


def build(out):
    for group, patterns in GROUPS:
        out.pages(group, *patterns)
