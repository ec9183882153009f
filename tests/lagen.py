#!/usr/bin/env python3
"""The layers hold: no file of a subsystem's library (the logic or the windows
of a subsystem folder, made by `tulvermark_library`) includes a header of a
library that its own library does not link (directly or through what those
link), no two files of the program include each other, and nothing but the
composition root asks through the global answerer: windows and logic are
handed theirs with the modules.

Which library a file belongs to and what each library links are read from the
CMake lists (`tulvermark_library(name SOURCES ... LIBS ...)`, `add_library`
with `target_link_libraries`). Usage: lagen.py <source tree>. Prints every
offending include and exits 1 when there is one.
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
# Where the installed answerer may be reached as a global: the platform that
# keeps it and the start-up that installs it and makes the modules.
GLOBAL_ANSWERER = re.compile(r'platform::(dialogs|installedDialogs)\(\)')
GLOBAL_ANSWERER_ALLOWED = ('platform/', 'app/opstart.cpp', 'app/main.cpp')


def cmake_lists(root):
    for folder in CODE_FOLDERS:
        for path, _, names in os.walk(os.path.join(root, folder)):
            if 'CMakeLists.txt' in names:
                yield os.path.join(path, 'CMakeLists.txt')


def read_libraries(root):
    """The library of each source file (relative to `root`), the libraries each
    library links, and the subsystems' libraries."""
    library_of = {}
    links = {}
    subsystem_libraries = set()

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
            subsystem_libraries.add(name)
            sources = words[words.index('SOURCES') + 1:words.index('LIBS')] if 'LIBS' in words else words[1:]
            add_sources(folder, name, sources)
            links.setdefault(name, set()).update(words[words.index('LIBS') + 1:] if 'LIBS' in words else ())
        for m in re.finditer(r'add_library\(\s*([\w-]+)(.*?)\)', text, re.S):
            add_sources(folder, m.group(1), m.group(2).split())
            links.setdefault(m.group(1), set())
        for m in re.finditer(r'target_link_libraries\(\s*([\w-]+)(.*?)\)', text, re.S):
            links.setdefault(m.group(1), set()).update(w for w in m.group(2).split() if w not in LINK_KEYWORDS)
    return library_of, links, subsystem_libraries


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


def includes(root, path):
    """The project files that `path` includes with quotes, relative to `root`."""
    found = set()
    with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
        for line in f:
            m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
            if not m:
                continue
            for candidate in (m.group(1), os.path.join(os.path.dirname(path), m.group(1))):
                candidate = os.path.normpath(candidate)
                if os.path.isfile(os.path.join(root, candidate)):
                    found.add(candidate)
                    break
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else '.'
    library_of, links, subsystem_libraries = read_libraries(root)
    files = sorted(os.path.relpath(os.path.join(path, name), root)
                   for folder in CODE_FOLDERS
                   for path, _, names in os.walk(os.path.join(root, folder))
                   for name in names if name.endswith(SOURCE_ENDINGS))
    included = {f: includes(root, f) for f in files}

    upward = []
    for f in files:
        library = library_of.get(f)
        if library not in subsystem_libraries:
            continue
        allowed = reachable(library, links)
        for target in sorted(included[f]):
            other = library_of.get(target)
            if other is not None and other not in allowed:
                upward.append(f'{f} ({library}) includes {target} ({other}), which {library} does not link')
    mutual = sorted({tuple(sorted((a, b))) for a in files for b in included[a] if a in included.get(b, ())})

    global_answerer = []
    for f in files:
        if f.startswith(GLOBAL_ANSWERER_ALLOWED):
            continue
        with open(os.path.join(root, f), encoding='utf-8', errors='replace') as source:
            global_answerer += [f'{f}:{n} asks through the global answerer'
                                for n, line in enumerate(source, 1)
                                if GLOBAL_ANSWERER.search(line) and not line.lstrip().startswith('//')]

    for line in upward + global_answerer:
        print(line)
    for a, b in mutual:
        print(f'{a} and {b} include each other')
    print(f'includes of an unlinked library: {len(upward)}, files that include each other: {len(mutual)}, '
          f'uses of the global answerer: {len(global_answerer)}')
    return 1 if upward or mutual or global_answerer else 0


if __name__ == '__main__':
    sys.exit(main())
