// The display names refused on the leaderboard. Each entry is a lower-case
// fragment of a case-insensitive pattern: it also matches inside longer words,
// and a few use pattern characters to catch stretched spellings.
#include <array>
#include <string_view>

#include "online/leaderboard_rules.h"

namespace tidewell {

namespace {
constexpr std::array<std::string_view, 118> PROFANITY_LIST{
    "anal",         "anus",         "arsehole",    "asshat",        "asshole",      "assfuck",
    "bastard",      "bellend",      "bestiality",  "bitch",         "bloody hell",  "blowjob",
    "blow job",     "bollock",      "boner",       "boob",          "bugger",       "bukkake",
    "bullshit",     "butthole",     "buttplug",    "camel toe",     "chink",        "clit",
    "cock",         "coon",         "crap",        "cum",           "cunt",         "damn",
    "dick",         "dildo",        "dipshit",     "dyke",          "ejaculat",     "erotic",
    "fag",          "felch",        "fellat",      "fetish",        "fisting",      "f+u+c+k",
    "fuk",          "fvck",         "f u c k",     "gangbang",      "genital",      "goddamn",
    "handjob",      "hentai",       "heroin",      "hitler",        "homo",         "hooker",
    "horny",        "incest",       "jackass",     "jerk off",      "jizz",         "kike",
    "kkk",          "kys",          "kill yourself", "lesbo",       "masturbat",    "milf",
    "molest",       "motherfuck",   "nazi",        "negro",         "nigg",         "n1gg",
    "nude",         "nympho",       "orgasm",      "orgy",          "paedo",        "pedo",
    "penis",        "piss",         "porn",        "prick",         "pube",         "pussy",
    "queef",        "rape",         "rapist",      "retard",        "rimjob",       "scrotum",
    "semen",        "sex",          "sh[i1]t",     "shag",          "slut",         "smegma",
    "spunk",        "stfu",         "suck my",     "testicle",      "threesome",    "tits",
    "titties",      "twat",         "vagina",      "vulva",         "wank",         "whore",
    "wtf",          "xxx",          "69",          "420",           "a+s+s+h+o+l+e", "b+i+t+c+h",
    "c+u+n+t",      "d1ck",         "p0rn",        "s3x",
};
}  // namespace

std::span<const std::string_view> ProfanityList() { return PROFANITY_LIST; }

}  // namespace tidewell
