#!/usr/bin/env python3
"""The error rule holds: a function of the logic shows a reason or returns it,
never both. It finds, outside the windows (`forms/` folders, files whose name
holds "form" or "dialog", and `app/`), every function that shows a message
through the dialogs (showMessage, warning, error or warningWithDetail on a
`platform::Dialogs`, however the object is named or reached) and then, further
on in the same function, returns a failure value: false, {}, an empty optional,
nullptr, a negative number, an empty string or a failure enum value. The
grower would read the message there and a second one from the caller that
handles the failure.

A message shown from a lambda counts for the function around it too (the
lambda runs inside it); a return inside a lambda is the lambda's own. The
guard at the action boundary, whose work is to show a stop once, is left out.

Usage: foutregel.py <source tree> [folder ...]. With folders (relative to the
tree, such as `deliverynotes` or `messaging/reading`), only those are checked;
a folder written `-deliverynotes/lots` is left out. Prints every place and
exits 1 when there is one.
"""
import os
import re
import sys

CODE_FOLDERS = ('platform', 'edifact', 'core', 'masterdata', 'imagebank', 'deliverynotes', 'messaging', 'orders',
                'bridge')
SOURCE_ENDINGS = ('.cpp', '.h')
# The one guard at the action boundary shows a stopped action's message and
# reports that the action ended: that is its work, not a second message.
GUARD = ('platform/actions/actiebewaking.cpp',)
SHOW_METHODS = ('showMessage', 'warning', 'error', 'warningWithDetail')
DIALOGS_BASE = 'Dialogs'

# A failure value after `return`.
FAILURE_RETURN = re.compile(
    r'\breturn\s*('
    r'false|\{\s*\}|(?:std::)?nullopt|nullptr|-\s*\d+|QString\s*(?:\(\s*\)|\{\s*\})|'
    r'(?:[\w:]+::)?(?:Fout|Mislukt|Geweigerd|Afgebroken|Afgewezen|Ongeldig|Onbekend|Niets|Geen|Failed|Failure|Error|Invalid)\w*'
    r')\s*;')


def is_window_file(path):
    name = os.path.basename(path).lower()
    parts = path.replace(os.sep, '/').split('/')
    return parts[0] == 'app' or 'forms' in parts[:-1] or 'form' in name or 'dialog' in name


def is_digit_separator(text, i):
    """The quote at `i` separates the digits of a number (1'000), where
    u'.' or L'x' opens a character literal."""
    j = i
    while j > 0 and (text[j - 1].isalnum() or text[j - 1] in '._'):
        j -= 1
    return j < i and text[j].isdigit() and i + 1 < len(text) and text[i + 1].isalnum()


MAY_OPEN = re.compile(r'[/"\'R]')


def blank_comments_and_strings(text):
    """`text` with comments, string and character literals turned into spaces
    (line breaks kept), so that braces and words in them count for nothing."""
    out = []
    i, n = 0, len(text)
    while i < n:
        # Plain code up to the next character that may open a comment or a literal.
        m = MAY_OPEN.search(text, i)
        if m is None:
            out.append(text[i:])
            break
        if m.start() > i:
            out.append(text[i:m.start()])
            i = m.start()
        c = text[i]
        if text.startswith('//', i):
            end = text.find('\n', i)
            end = n if end < 0 else end
        elif text.startswith('/*', i):
            end = text.find('*/', i + 2)
            end = n if end < 0 else end + 2
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            close = ')' + m.group(1) + '"'
            end = text.find(close, i + m.end())
            end = n if end < 0 else end + len(close)
        elif c in '"\'' and not (c == '\'' and is_digit_separator(text, i)):
            end = i + 1
            while end < n and text[end] != c and text[end] != '\n':
                end += 2 if text[end] == '\\' else 1
            end = min(end + 1, n)
        else:
            out.append(c)
            i += 1
            continue
        out.append(''.join(ch if ch == '\n' else ' ' for ch in text[i:end]))
        i = end
    return ''.join(out)


def read_code(root, path):
    with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
        return blank_comments_and_strings(f.read())


def dialogs_types(codes):
    """Dialogs and every class that derives from it, directly or further down."""
    types = {DIALOGS_BASE}
    derived = re.compile(r'\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:\s*([^{;]*)\{')
    found = True
    while found:
        found = False
        for code in codes.values():
            for m in derived.finditer(code):
                bases = {b.split('::')[-1] for b in re.findall(r'[\w:]+', m.group(2))}
                if m.group(1) not in types and bases & types:
                    types.add(m.group(1))
                    found = True
    return types


def type_pattern(types):
    return r'(?:[\w]+::)*(?:' + '|'.join(sorted(types)) + r')\b\s*(?:const\s*)?[&*]?\s*'


def dialogs_accessors(codes, types):
    """Names of the functions that hand out a dialogs object (`Dialogs &dialogs()`)."""
    accessor = re.compile(type_pattern(types) + r'(?:\w+::)*(\w+)\s*\(\s*\)')
    return {m.group(1) for code in codes.values() for m in accessor.finditer(code)}


def dialogs_names(code, types):
    """Names declared in `code` as a dialogs object: parameters, members, locals."""
    declared = re.compile(r'(?<![\w:])' + type_pattern(types) + r'(\w+)\s*(?=[,);={\[]|$)', re.M)
    return {m.group(1) for m in declared.finditer(code)}


def included(root, path, code_text):
    """The project files `path` includes with quotes, relative to `root`."""
    found = []
    for m in re.finditer(r'^\s*#\s*include\s+"([^"]+)"', code_text, re.M):
        for candidate in (m.group(1), os.path.join(os.path.dirname(path), m.group(1))):
            candidate = os.path.normpath(candidate)
            if os.path.isfile(os.path.join(root, candidate)):
                found.append(candidate)
                break
    return found


class Function:
    def __init__(self, start, outer):
        self.start = start
        self.outer = outer
        self.shows = []
        self.failures = []


LAMBDA_HEAD = re.compile(
    r'\]\s*(?:\((?:[^()]|\([^()]*\))*\))?\s*(?:(?:mutable|constexpr|noexcept)\s*)*(?:->\s*[\w:<>,&*\s]+?)?\s*$')
SCOPE_HEAD = re.compile(r'\b(namespace|class|struct|union|extern)\b')
BRACE_OR_STOP = re.compile(r'[{};]')


def functions(code, show_call):
    """Every function and lambda body of `code`, with the places of its shown
    messages and failure returns."""
    found = []
    stack = []  # (kind, Function or None)
    last_stop = 0
    ends = {}
    # Only braces and semicolons move the scan: the code between them is skipped whole.
    for mark in BRACE_OR_STOP.finditer(code):
        i = mark.start()
        c = code[i]
        if c == '{':
            head = code[last_stop:i]
            inside = next((f for kind, f in reversed(stack) if f is not None), None)
            in_scope = all(kind == 'scope' for kind, _ in stack)
            if in_scope:
                if SCOPE_HEAD.search(head) and '(' not in head.split('=')[0].replace('extern "C"', ''):
                    stack.append(('scope', None))
                elif '(' in head and not re.search(r'\benum\b|=\s*$', head):
                    function = Function(i, None)
                    found.append(function)
                    stack.append(('function', function))
                else:
                    stack.append(('block', None))
            elif inside is not None and LAMBDA_HEAD.search(code[max(0, i - 400):i]):
                function = Function(i, inside)
                found.append(function)
                stack.append(('function', function))
            else:
                stack.append(('block', None))
            last_stop = i + 1
        elif c == '}':
            if stack:
                _, closed = stack.pop()
                if closed is not None:
                    ends[id(closed)] = i
            last_stop = i + 1
        else:
            last_stop = i + 1
    for f in found:
        ends.setdefault(id(f), len(code))

    # Attribute each shown message and failure return to the innermost body
    # around it: a message also to every body around that one.
    bodies = sorted(found, key=lambda f: f.start)

    def innermost(pos):
        best = None
        for f in bodies:
            if f.start < pos < ends[id(f)]:
                best = f
        return best

    for m in show_call.finditer(code):
        f = innermost(m.start())
        while f is not None:
            f.shows.append(m.start())
            f = f.outer
    for m in FAILURE_RETURN.finditer(code):
        f = innermost(m.start())
        if f is not None:
            f.failures.append((m.start(), m.group(1)))
    return found


ANY_RETURN = re.compile(r'\breturn\b[^;]*;')


def path_end(code, pos):
    """Where the path through `pos` ends at the latest: the first return
    after it in the block around it, else the end of the code (the
    function's own end bounds the failures looked at)."""
    depth = 0
    for j in range(pos, len(code)):
        if code[j] == '{':
            depth += 1
        elif code[j] == '}':
            if depth == 0:
                break
            depth -= 1
        elif depth == 0 and code.startswith('return', j) and ANY_RETURN.match(code, j) \
                and not (code[j - 1].isalnum() or code[j - 1] == '_'):
            return ANY_RETURN.match(code, j).end()
    return len(code)


def function_name(code, start):
    head = code[max(0, start - 1500):start]
    head = head[max(head.rfind(';'), head.rfind('}'), head.rfind('{')) + 1:]
    m = re.search(r'([~\w:]+)\s*\([^{]*$', head, re.S)
    if m and m.group(1).split('::')[-1] not in ('if', 'for', 'while', 'switch'):
        return m.group(1)
    return 'lambda'


def line_of(code, pos):
    return code.count('\n', 0, pos) + 1


def main():
    args = sys.argv[1:]
    root = args[0] if args else '.'
    chosen = [a.rstrip('/') for a in args[1:] if not a.startswith('-')]
    left_out = [a[1:].rstrip('/') for a in args[1:] if a.startswith('-')]

    def under(path, folders):
        return any(path == f or path.startswith(f + '/') for f in folders)

    files = sorted(os.path.relpath(os.path.join(path, name), root).replace(os.sep, '/')
                   for folder in CODE_FOLDERS
                   for path, _, names in os.walk(os.path.join(root, folder))
                   for name in names if name.endswith(SOURCE_ENDINGS))
    codes = {f: read_code(root, f) for f in files}
    types = dialogs_types(codes)
    accessors = dialogs_accessors(codes, types)
    names_in = {f: dialogs_names(code, types) for f, code in codes.items()}
    with_includes = {}
    for f in files:
        with open(os.path.join(root, f), encoding='utf-8', errors='replace') as source:
            with_includes[f] = included(root, f, source.read())

    places = []
    for f in files:
        if is_window_file(f) or f in GUARD or (chosen and not under(f, chosen)) or under(f, left_out):
            continue
        names = set(names_in[f])
        for header in with_includes[f]:
            names |= names_in.get(header, set())
        receivers = [re.escape(n) for n in sorted(names)]
        receivers += [r'(?:[\w\]\)]+\s*(?:\.|->)\s*)*' + re.escape(a) + r'\s*\(\s*\)' for a in sorted(accessors)]
        if not receivers:
            continue
        show_call = re.compile(r'(?<![\w.>])(?:' + '|'.join(receivers) + r')\s*(?:\.|->)\s*(?:'
                               + '|'.join(SHOW_METHODS) + r')\s*\(')
        code = codes[f]
        for function in functions(code, show_call):
            if not function.shows:
                continue
            for show in function.shows:
                # A message on a path that returns before any failure (a
                # notice on the way out of a branch) is what the function
                # tells, not a failure it also reports.
                until = path_end(code, show)
                later = [(pos, value) for pos, value in function.failures if show < pos <= until]
                if later:
                    pos, value = later[0]
                    places.append(f'{f}:{line_of(code, show)}: {function_name(code, function.start)} shows '
                                  f'a message and then returns {value} (line {line_of(code, pos)})')
                    break

    for place in places:
        print(place)
    print(f'functions that show a message and then return a failure: {len(places)}')
    return 1 if places else 0


if __name__ == '__main__':
    sys.exit(main())
