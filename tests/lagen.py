#!/usr/bin/env python3
"""The layers hold:
- no file of a library includes a header of a library that its own library
  does not link (directly or through what those link): every library the
  CMake lists make, the subsystems' and the plain ones (`edifact`,
  `corebase`, the bridge's);
- no include circle, of any length: neither between files nor between the
  subsystem folders (a folder that includes another is never included back,
  however many folders lie between);
- nothing but the keeper of the global answerer, the guard and the
  composition root asks through it: spelled with its namespace, with another
  name for the namespace (`namespace pf = platform;`), without it after the
  namespace is opened, or through a macro whose text names it (the macro's
  uses and its definition count): the dataset layer, windows and logic are
  handed theirs;
- no window and no installer (a subsystem's `installatie` file) holds SQL: no
  statement text (in a string literal, adjacent literals joined, or a raw
  string) and no statement primitive (`SqlOpdracht`, `QSqlQuery`, and the
  platform's `voerUit`, `voerUitEigenWijziging` and `leesWaarde`, whatever
  holds their text);
- no window reaches another subsystem's dataset member (a `cds...` member
  that only another subsystem's headers declare as a dataset of their own),
  and no window or logic of a subsystem reaches another subsystem's dataset
  through an accessor (a method without arguments that returns `Dataset &`
  or `Dataset *`, const or not, declared only in another subsystem's headers;
  a pure virtual one in an interface owns nothing, and names the dataset
  layer itself declares are its own): it asks that subsystem's typed calls.

What it cannot see: a global answerer reached through a function pointer or
reference taken from it, or a macro built by token pasting; an unqualified
`voerUit`/`leesWaarde` in a file inside the platform namespace (there the
name may be the file's own); an accessor with arguments, one reached through
a name another subsystem also declares, a dataset handed over as a parameter
by a subsystem's own method, a dataset behind an item model (`DatasetModel`)
reached by the model's subclass or by an operation handed to the model (the
title-click sort and the row changes get its dataset), and a `cds...` member
reached from logic; SQL put together in logic and run by a window through a
logic call.

Which library a file belongs to and what each library links are read from the
CMake lists (`tulvermark_library(name SOURCES ... LIBS ...)`, `add_library`
with `target_link_libraries`). Usage: lagen.py <source tree>. Prints every
offence and exits 1 when there is one.
"""
import os
import re
import sys

# The folders of the program's own code; tests and benchmarks may reach
# across the layers.
CODE_FOLDERS = ('platform', 'edifact', 'core', 'masterdata', 'imagebank', 'deliverynotes', 'messaging', 'orders',
                'bridge', 'app')
SOURCE_ENDINGS = ('.cpp', '.h')
LINK_KEYWORDS = {'PUBLIC', 'PRIVATE', 'INTERFACE'}

# The global answerer: the installed dialogs, reached without being handed in.
ANSWERER = r'(?:dialogs|installedDialogs)'
# Unqualified, where the namespace is open: a call, not a member call (`.`,
# `->`, a class's `::`) and not a declaration (`Dialogs &dialogs()`).
GLOBAL_ANSWERER_NAME = re.compile(r'\b' + ANSWERER + r'\s*\(\s*\)')
# What comes before a member call, a declaration (`Dialogs &dialogs()`,
# `Dialogs *dialogs()`), or a definition in a class (`Shell::dialogs()`).
BEFORE_NO_FREE_CALL = re.compile(r'(\.|->|::|(?P<word>\w+)\s*[&*]?)\s*$')
KEYWORDS_BEFORE_A_CALL = {'return', 'co_return', 'throw', 'case', 'else', 'do'}
NAMESPACE_ALIAS = re.compile(r'\bnamespace\s+(\w+)\s*=\s*(?:::)?platform\s*;')
# A macro and its text, continuation lines included.
MACRO = re.compile(r'^[ \t]*#[ \t]*define[ \t]+(\w+)((?:\\\n|[^\n])*)', re.M)
# Where the installed answerer may be reached as a global: the file that keeps
# it, the guard at the action boundary (it shows what stopped any action, and
# no action hands it anything), and the start-up that installs it and makes
# the modules.
GLOBAL_ANSWERER_ALLOWED = ('platform/actions/dialogs.cpp', 'platform/actions/actiebewaking.cpp', 'app/opstart.cpp',
                           'app/main.cpp')

# Statement text in a string literal, and the statement primitives.
SQL_TEXT = re.compile(r'\bselect\b.*\bfrom\b|\binsert\s+into\b|\bupdate\s+\w+\s+set\b|\bdelete\s+from\b'
                      r'|\bexecute\s+(?:procedure|block)\b', re.I | re.S)
# The statement class and query, and the platform's one-statement functions
# (with the namespace, or by name where it is opened or they are named in a
# using declaration).
STATEMENT_FUNCTIONS = r'voerUit|voerUitEigenWijziging|leesWaarde'
USING_STATEMENT_FUNCTION = re.compile(r'\busing\s+(?:::)?platform\s*::\s*(?:' + STATEMENT_FUNCTIONS + r')\s*;')
WINDOW_NAME = re.compile(r'form|dialog|^frm|^dlg', re.I)
WIDGETS = 'Qt6::Widgets'

# A dataset member a header declares as its own, also through a pointer
# that is itself const (`Dataset *const cdsX`); a view through a pointer to
# a const dataset is not owning it.
OWNED_DATASET = re.compile(r'(\bconst\s+)?(?:\bplatform\s*::\s*)?\bDataset\s*(?:\*\s*(?:const\b\s*)?)?(cds\w+)\s*[;={]')
DATASET_USE = re.compile(r'(?:->|\.)\s*(cds\w+)\b')
# A method that hands out a dataset it holds, to change or only to read:
# `Dataset &beelden()`, `const Dataset &Fustenlijst() const` (one that takes
# arguments makes a new one).
# A pure virtual one in an interface owns nothing (group 2).
DATASET_ACCESSOR = re.compile(r'(?:\bconst\s+)?(?:\bplatform\s*::\s*)?\bDataset\s*[&*]\s*(\w+)\s*\(\s*\)'
                              r'\s*(?:const\s*)?(?:override\s*)?(=\s*0)?')
# Folders that are no subsystem with data of their own: the dataset layer,
# the bridge and the composition root.
NOT_SUBSYSTEMS = ('platform', 'bridge', 'app')



def cmake_lists(root):
    for folder in CODE_FOLDERS:
        for path, _, names in os.walk(os.path.join(root, folder)):
            if 'CMakeLists.txt' in names:
                yield os.path.join(path, 'CMakeLists.txt')


def read_libraries(root):
    """The library of each source file (relative to `root`) and the libraries
    each library links."""
    library_of = {}
    links = {}

    def add_sources(folder, name, words):
        for word in words:
            if word.endswith(SOURCE_ENDINGS):
                library_of[os.path.relpath(os.path.normpath(os.path.join(folder, word)), root)] = name

    for lists in cmake_lists(root):
        folder = os.path.dirname(lists)
        with open(lists, encoding='utf-8') as f:
            text = re.sub(r'#.*', '', f.read())
        for m in re.finditer(r'tulvermark_library\(\s*([\w-]+)(.*?)\)', text, re.S):
            name, words = m.group(1), m.group(2).split()
            sources = words[words.index('SOURCES') + 1:words.index('LIBS')] if 'LIBS' in words else words[1:]
            add_sources(folder, name, sources)
            links.setdefault(name, set()).update(words[words.index('LIBS') + 1:] if 'LIBS' in words else ())
        for m in re.finditer(r'add_library\(\s*([\w-]+)(.*?)\)', text, re.S):
            add_sources(folder, m.group(1), m.group(2).split())
            links.setdefault(m.group(1), set())
        for m in re.finditer(r'target_link_libraries\(\s*([\w-]+)(.*?)\)', text, re.S):
            links.setdefault(m.group(1), set()).update(w for w in m.group(2).split() if w not in LINK_KEYWORDS)
    return library_of, links


def reachable(library, links):
    """`library` and every library it links, directly or through the libraries it links."""
    seen = {library}
    todo = [library]
    while todo:
        for linked in links.get(todo.pop(), ()):
            if linked not in seen:
                seen.add(linked)
                todo.append(linked)
    return seen


# A raw string literal, R"(...)" or R"tag(...)tag", which may span lines.
RAW_LITERAL = r'(?<![\w])(?:u8|[uUL])?R"(?P<tag>[^(\s"]*)\((?P<raw_text>.*?)\)(?P=tag)"'


def without_comments(text):
    """The source with its comments blanked (string literals kept), lines kept in place."""
    def blank(m):
        s = m.group(0)
        if s.startswith('/'):
            return re.sub(r'[^\n]', ' ', s)
        return s
    return re.sub(RAW_LITERAL + r'|//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', blank, text,
                  flags=re.S)


def without_literals(code):
    """The code (comments already blanked) with its string and character literals emptied."""
    return re.sub(RAW_LITERAL + r'|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                  lambda m: '""' + '\n' * m.group(0).count('\n'), code, flags=re.S)


def literals(code):
    """The string literals of the code, each with its line number; adjacent
    literals (a statement written over several lines) joined into one."""
    found = [(code.count('\n', 0, m.start()) + 1, m.group('raw_text'))
             for m in re.finditer(RAW_LITERAL, code, re.S)]
    code = re.sub(RAW_LITERAL, lambda m: '\n' * m.group(0).count('\n'), code, flags=re.S)
    for m in re.finditer(r'"(?:\\.|[^"\\\n])*"(?:\s*"(?:\\.|[^"\\\n])*")*', code):
        parts = re.findall(r'"((?:\\.|[^"\\\n])*)"', m.group(0))
        found.append((code.count('\n', 0, m.start()) + 1, ''.join(parts)))
    return found


def includes(root, path, code):
    """The project files that `path` includes, with quotes or angle brackets, relative to `root`."""
    found = set()
    for m in re.finditer(r'^[ \t]*#[ \t]*include[ \t]*(?:"([^"\n]+)"|<([^>\n]+)>)', code, re.M):
        name = m.group(1) or m.group(2)
        for candidate in (name, os.path.join(os.path.dirname(path), name)):
            candidate = os.path.normpath(candidate)
            if os.path.isfile(os.path.join(root, candidate)):
                found.add(candidate)
                break
    return found


def cycles(graph):
    """The strongly connected parts of `graph` (node -> set of nodes) with more
    than one node or an edge to itself, each as a sorted list."""
    index = {}
    low = {}
    stack = []
    on_stack = set()
    found = []
    counter = [0]

    for start in sorted(graph):
        if start in index:
            continue
        # Iterative Tarjan: (node, iterator over its successors).
        work = [(start, iter(sorted(graph.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for nxt in successors:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter[0]
                    counter[0] += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(graph.get(nxt, ())))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                part = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    part.append(member)
                    if member == node:
                        break
                if len(part) > 1 or node in graph.get(node, ()):
                    found.append(sorted(part))
    return sorted(found)


def circle_in(part, graph):
    """One circle through the first node of `part`, as a path that ends where it starts."""
    members = set(part)
    start = part[0]
    previous = {start: None}
    todo = [start]
    while todo:
        node = todo.pop(0)
        for nxt in sorted(graph.get(node, ())):
            if nxt == start:
                path = [node]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path)) + [start]
            if nxt in members and nxt not in previous:
                previous[nxt] = node
                todo.append(nxt)
    return part


def unqualified_call(line):
    """True when `line` calls `dialogs()` or `installedDialogs()` without a qualifier or object."""
    for m in GLOBAL_ANSWERER_NAME.finditer(line):
        before = BEFORE_NO_FREE_CALL.search(line[:m.start()])
        if not before or before.group('word') in KEYWORDS_BEFORE_A_CALL:
            return True
    return False


def subsystem(path):
    return path.split(os.sep)[0]


def is_installer(path):
    """The file through which a subsystem hands the shell its pages and menu actions."""
    return os.path.splitext(os.path.basename(path))[0] == 'installatie'


def is_window(path, library, links):
    if 'forms' in path.split(os.sep)[:-1]:
        return True
    name = os.path.splitext(os.path.basename(path))[0]
    return bool(WINDOW_NAME.search(name)) and WIDGETS in links.get(library, ())


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else '.'
    library_of, links = read_libraries(root)
    files = sorted(os.path.relpath(os.path.join(path, name), root)
                   for folder in CODE_FOLDERS
                   for path, _, names in os.walk(os.path.join(root, folder))
                   for name in names if name.endswith(SOURCE_ENDINGS))
    code = {}
    for f in files:
        with open(os.path.join(root, f), encoding='utf-8', errors='replace') as source:
            code[f] = without_comments(source.read())
    included = {f: includes(root, f, code[f]) for f in files}

    upward = []
    for f in files:
        library = library_of.get(f)
        if library is None:
            continue
        allowed = reachable(library, links)
        for target in sorted(included[f]):
            other = library_of.get(target)
            if other is not None and other not in allowed:
                upward.append(f'{f} ({library}) includes {target} ({other}), which {library} does not link')

    circles = [' -> '.join(circle_in(part, included)) + ': files that include each other'
               for part in cycles(included)]
    folders = {}
    for f in files:
        for target in included[f]:
            if subsystem(target) != subsystem(f):
                folders.setdefault(subsystem(f), set()).add(subsystem(target))
    circles += [' -> '.join(circle_in(part, folders)) + ': subsystem folders that include each other'
                for part in cycles(folders)]

    bare = {f: without_literals(code[f]) for f in files}
    # Other names for the platform namespace (`namespace pf = platform;`).
    platform_names = ['platform'] + sorted({m.group(1) for f in files for m in NAMESPACE_ALIAS.finditer(bare[f])})
    spelled = r'(?:(?<![\w.>:])(?:::\s*)?(?:' + '|'.join(platform_names) + r')\s*::\s*)'
    qualified_call = re.compile(spelled + ANSWERER + r'\s*\(\s*\)')
    platform_open = re.compile(r'\busing\s+namespace\s+(?:::)?(?:' + '|'.join(platform_names) + r')\s*;'
                               r'|\busing\s+' + spelled + ANSWERER + r'\s*;|\bnamespace\s+platform\s*\{')
    # A macro whose text names the global answerer, with or without its
    # namespace, called or not.
    hides = re.compile(r'(?:' + spelled + r'|(?<![\w.>:]))' + ANSWERER + r'\b(?!\s*(?:\.|->))')
    macros = {m.group(1) for f in files for m in MACRO.finditer(bare[f]) if hides.search(m.group(2))}
    macro_use = re.compile(r'\b(' + '|'.join(sorted(macros)) + r')\b') if macros else None

    global_answerer = []
    for f in files:
        if f in GLOBAL_ANSWERER_ALLOWED:
            continue
        opened = bool(platform_open.search(bare[f]))
        for n, line in enumerate(bare[f].split('\n'), 1):
            if qualified_call.search(line) or (opened and unqualified_call(line)):
                global_answerer.append(f'{f}:{n} asks through the global answerer')
            elif macro_use and macro_use.search(line):
                global_answerer.append(f'{f}:{n} asks through the global answerer (macro {macro_use.search(line).group(1)})')

    owners = {}
    accessor_owners = {}
    platform_accessors = set()
    for f in files:
        if f.endswith('.h'):
            for m in OWNED_DATASET.finditer(bare[f]):
                if not m.group(1):
                    owners.setdefault(m.group(2), set()).add(subsystem(f))
            for m in DATASET_ACCESSOR.finditer(bare[f]):
                if subsystem(f) == 'platform':
                    platform_accessors.add(m.group(1))
                elif not m.group(2):
                    accessor_owners.setdefault(m.group(1), set()).add(subsystem(f))
    for name in platform_accessors:
        accessor_owners.pop(name, None)
    accessor_use = re.compile(r'(?:->|\.)\s*(' + '|'.join(sorted(accessor_owners)) + r')\s*\(') \
        if accessor_owners else None
    sql_primitive = re.compile(r'\b(SqlOpdracht|QSqlQuery)\b|' + spelled + r'(' + STATEMENT_FUNCTIONS + r')\s*\(')
    using_platform = re.compile(r'\busing\s+namespace\s+(?:::)?(?:' + '|'.join(platform_names) + r')\s*;')
    sql_by_name = re.compile(r'(?<![\w.>:])(' + STATEMENT_FUNCTIONS + r')\s*\(')

    sql_in_windows = []
    reaches = []
    for f in files:
        window = is_window(f, library_of.get(f), links)
        where = 'a window' if window else 'an installer' if is_installer(f) else None
        if where:
            for n, text in literals(code[f]):
                if SQL_TEXT.search(text):
                    sql_in_windows.append(f'{f}:{n} holds statement text in {where}')
            opened = bool(using_platform.search(bare[f]) or USING_STATEMENT_FUNCTION.search(bare[f]))
            for n, line in enumerate(bare[f].split('\n'), 1):
                m = sql_primitive.search(line) or (sql_by_name.search(line) if opened else None)
                if m:
                    sql_in_windows.append(f'{f}:{n} runs statements in {where} ({next(g for g in m.groups() if g)})')
        if subsystem(f) in NOT_SUBSYSTEMS:
            continue
        for n, line in enumerate(bare[f].split('\n'), 1):
            if window:
                for use in DATASET_USE.finditer(line):
                    owned_by = owners.get(use.group(1))
                    if owned_by and subsystem(f) not in owned_by:
                        reaches.append(f'{f}:{n} reaches {use.group(1)}, a dataset of {", ".join(sorted(owned_by))}')
            for use in accessor_use.finditer(line) if accessor_use else ():
                owned_by = accessor_owners[use.group(1)]
                if subsystem(f) not in owned_by:
                    reaches.append(f'{f}:{n} reaches {use.group(1)}(), a dataset of {", ".join(sorted(owned_by))}, '
                                   f'through an accessor')

    offences = upward + circles + global_answerer + sql_in_windows + reaches
    for line in offences:
        print(line)
    print(f'includes of an unlinked library: {len(upward)}, include circles: {len(circles)}, '
          f'uses of the global answerer: {len(global_answerer)}, SQL in windows and installers: {len(sql_in_windows)}, '
          f'reaches into another subsystem\'s dataset: {len(reaches)}')
    return 1 if offences else 0


if __name__ == '__main__':
    sys.exit(main())
