/*
 * Builds the texts for the help and version options as strings and prints nothing itself, so the
 * caller chooses the stream. The help is one fixed literal. The version text is put together at
 * each call from the program's version, the compiler's own macros and what the screen layer says
 * of its curses library. The two functions share no state and may be called in either order.
 */
#include "shell/usage.h"

#include "screen/terminal.h"
#include "shell/version.h"

namespace zor {

// The text ends with a line break of its own, so a caller adds none. Sizes and names in it are
// typed out, not taken from constants: the 4768 bytes of a SAVE file also stand in the too_short
// reason of words.cpp, and both must change together.
std::string usage_text() {
    // A raw literal keeps quotes, backslashes and line breaks as typed. The first line starts
    // right after the opening parenthesis, since a break there would print an empty line first. A
    // closing parenthesis directly followed by a double quote would end the literal, so the text
    // must not hold that pair.
    return R"(Usage: zoredit [-C DIR] [offset] [DUMP file | SAVE file | LOAD file]
       zoredit [-C DIR] [offset] EXPORT [--changes [base]] file | DIFF other
       zoredit [-C DIR] [offset] IMPORT [--ignore-was] file...
       zoredit [-C DIR] [offset] APPLY save...
       zoredit [-C DIR] HISTORY [save] | UNDO [save] | REDO [save] | DIFF @N
       zoredit [-C DIR] RESTORE @N [save]
       zoredit --help | --version

Edits the rules that ZOR.EXE keeps inside it (units, improvements and
wonders, terrain, leader traits) and the unit types of its saved games.
Run it in the game's folder, or name that folder with -C.

  -C DIR, --directory DIR
                runs in the folder DIR, as if started there (before the
                command; more than one: each from the one before)
  offset        decimal byte offset of the rules in ZOR.EXE, tried first
                (without one: the start of the file, then three known places)
  (no command)  opens the editor: Edit Units, Improvements, Terrain, Leaders,
                Update (writes ZOR.EXE), Saved Game, Quit
  DUMP file     writes every table as text into the file ("-": standard output)
  SAVE file     writes the raw rules (4768 bytes) into the file ("-": stdout)
  LOAD file     reads such a file in place of ZOR.EXE's rules, then opens the
                editor; Update writes them into ZOR.EXE
  EXPORT file   writes the rules as a text file to edit and share ("-": stdout)
  EXPORT --changes [base] file
                only the values that differ from base (@N, a rules text, a
                SAVE file, a game program or its folder; without: the
                oldest version kept, else ZOR.BAK), each with its "was"
  IMPORT file...
                writes such files' values into ZOR.EXE in one write; with any
                error, or a value two of them set differently, none
                ("-": standard input); nor where ZOR.EXE holds neither a
                value's "was" nor its new value, unless --ignore-was
  DIFF other    shows how ZOR.EXE's rules differ from an EXPORT, a SAVE file,
                another ZOR.EXE or the folder that holds it ("-": standard
                input); of a saved game, the unit values APPLY would change
  APPLY save... copies ZOR.EXE's unit values into the saved games named
  HISTORY [save] lists the versions kept in ZOREDIT.HIS, newest first
  UNDO [save]   goes back to the version the file's own was made from; REDO
                goes forward to the newest one made from it
  RESTORE @N [save]
                goes to version N
  DIFF @N       shows how ZOR.EXE differs from version N (@-1: the version
                it was made from)

A word that begins with "-" and is none of -C, --directory, -h, --help,
--version and a command's own (--changes, --ignore-was, --redo)
is refused (exit 2): "-" alone is standard input or output, and a file
whose name begins with "-" is named ./-file. So is a word that is no
command where one may stand, and a number of 0 or less before a command (0
or less alone is no offset: the editor opens).

Keys in the editor: arrows, Tab, Shift-Tab, PgUp, PgDn, End, Ctrl-Home and
Ctrl-End move; F1 shows a screen's keys; F2 lists the choices of a field;
F10 keeps a form's changes, ESC throws them away; Update in the menu writes
them into ZOR.EXE; Ctrl-C is Quit. NO_MOUSE set: the mouse is left alone.

Files: ZOR.EXE (read at start, written by Update); ZOR.BAK (its backup, made
before the first change and never overwritten); ZOREDIT.HIS (the versions
kept, for UNDO); ZORIL0.SVE, ZORIL1.SVE, ...
(saved games, backed up as ZORIL0.SVE.BAK, ...). A name is taken as typed,
else in another case when one file alone has it so; a new file takes it
as typed. No command writes into ZOR.EXE, a backup (.BAK) or a saved game
but the ways made for them (Update, IMPORT, APPLY, Saved Game).

Exit status: 0 after a completed run, 1 after a stop or a failure, 2 for a
command line zoredit cannot take (an unknown option or word, a folder -C
cannot use); DIFF: 0 the same, 1 different, 2 trouble.
)";
}

std::string version_text() {
    std::string text = "zoredit " + std::string(program_version) + "\n";
    // Clang defines __GNUC__ too, so it has to be tested first; the other way round, a clang build
    // would call itself GCC. Both version macros are string literals, joined to the word before
    // them at compile time.
    text += "built with ";
#if defined(__clang__)
    text += "clang " __clang_version__;
#elif defined(__GNUC__)
    text += "GCC " __VERSION__;
#else
    text += "an unknown compiler";
#endif
    text += ", ";
    // Asked for at run time, unlike the compiler's version, which is fixed when this file is
    // compiled.
    text += screen::curses_library_version();
    text += "\n";
    return text;
}

}  // namespace zor
