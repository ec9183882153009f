#!/usr/bin/env python3
"""foutregel.py finds a planted function that shows a message and then reports
a failure (a failure value, a result struct, a stop thrown or returned),
however the message is shown (the dialogs object however reached, an `auto`
alias, a helper, a callback), and lets the sound forms pass: a function that
only shows, one that only returns its reason, a lambda whose return is its
own, a helper that shows only on some paths, a progress callback, and a
window. Usage: foutregel_test.py <foutregel.py>.
"""
import os
import subprocess
import sys
import tempfile

DIALOGS_H = '''#pragma once
namespace platform {
class Dialogs {
public:
    virtual void warning(const QString &text) = 0;
    virtual void showMessage(const QString &text) = 0;
};
class Verzamelaar : public Dialogs {};
class ActieGestopt : public std::runtime_error {};
class RijGewijzigdElders : public ActieGestopt {};
}
'''

MODULE_H = '''#pragma once
#include "platform/actions/dialogs.h"
using Melder = std::function<void(const QString &tekst)>;
class Module {
public:
    platform::Dialogs &dialogs() const { return m_dialogs; }
    bool Bewaar(int nummer);
private:
    platform::Dialogs &m_vragen;
};
'''

# (name, source of deliverynotes/notes/plant.cpp, expected lines found)
CASES = [
    ('parameter, then false', '''
bool Opslaan(platform::Dialogs &dlg, int n)
{
    if (n < 0) {
        dlg.warning(QStringLiteral("Fout, niet opgeslagen"));
        return false;
    }
    return true;
}
''', ['plant.cpp:5: Opslaan']),
    ('member through the own header, then an empty optional', '''
#include "deliverynotes/notes/module.h"
std::optional<int> Module::Zoek(int n)
{
    if (n == 0)
        m_vragen.showMessage("niet gevonden");
    if (n == 0)
        return std::nullopt;
    return n;
}
''', ['plant.cpp:6: Module::Zoek']),
    ('accessor, derived type and enum failure', '''
#include "deliverynotes/notes/module.h"
Stand Bereken(Module &m, platform::Verzamelaar &verzamel)
{
    m.dialogs().warning("let op");
    return Stand::Mislukt;
}
QString Naam(platform::Verzamelaar &verzamel)
{
    verzamel->warning("let op");
    return {};
}
''', ['plant.cpp:5: Bereken', 'plant.cpp:10: Naam']),
    ('a lambda that shows counts for the function around it', '''
int Tel(platform::Dialogs &dlg)
{
    const auto meld = [&dlg](const QString &t) { dlg.warning(t); };
    meld("x");
    return -1;
}
''', ['plant.cpp:4: Tel']),
    ('a stop thrown or returned after a message', '''
void Bewaar(platform::Dialogs &dlg)
{
    dlg.warning("let op");
    throw platform::RijGewijzigdElders();
}
std::optional<platform::ActieGestopt> Voorbereiden(platform::Dialogs &dlg, bool al)
{
    dlg.warning("afwijkend transportmiddel");
    if (al)
        return platform::ActieGestopt(Soort::Melding, "reeds toegevoegd");
    return std::nullopt;
}
''', ['plant.cpp:4: Bewaar', 'plant.cpp:9: Voorbereiden']),
    ('return 0, a failure word outside the old list and a result struct', '''
int Zoek(platform::Dialogs &dlg)
{
    dlg.showMessage("niet gevonden");
    return 0;
}
TVeiling Veiling(platform::Dialogs &dlg)
{
    dlg.warning("onbekend");
    return TVeiling::Onbepaald;
}
ItemUitkomst Verstuur(platform::Dialogs &dlg, const QString &wat)
{
    dlg.warning("niet verzonden");
    return ItemUitkomst{wat, false, QStringLiteral("geen verbinding")};
}
''', ['plant.cpp:4: Zoek', 'plant.cpp:9: Veiling', 'plant.cpp:14: Verstuur']),
    ('an auto alias of the answerer', '''
#include "deliverynotes/notes/module.h"
bool Module::Bewaar(int nummer)
{
    auto &vragen = dialogs();
    vragen.warning("niet bewaard");
    return false;
}
''', ['plant.cpp:6: Module::Bewaar']),
    ('a message through a helper, a helper of a helper, or a callback', '''
#include "deliverynotes/notes/module.h"
namespace {
void meldFout(platform::Dialogs &dlg, const QString &tekst)
{
    Log::error(tekst);
    dlg.warning(tekst);
}
void meldOnbekend(platform::Dialogs &dlg)
{
    meldFout(dlg, "onbekend");
}
}
bool Lees(platform::Dialogs &dlg)
{
    meldFout(dlg, "kan niet lezen");
    return false;
}
bool Herlees(platform::Dialogs &dlg)
{
    meldOnbekend(dlg);
    return false;
}
QString Code(int soort, const core::Melder &melder)
{
    if (melder)
        melder(QStringLiteral("BerichtType onbekend"));
    return {};
}
''', ['plant.cpp:16: Lees', 'plant.cpp:21: Herlees', 'plant.cpp:27: Code']),
    ('sound forms pass', '''
bool AlleenReden(platform::Dialogs &dlg, int n)
{
    // dlg.warning("in a comment"); return false;
    const QString t = "dlg.warning(x); return false;";
    return n > 0;
}
void AlleenTonen(platform::Dialogs &dlg)
{
    dlg.warning("klaar");
}
bool TonenNaDeBeslissing(platform::Dialogs &dlg, int n)
{
    if (n < 0)
        return false;
    dlg.showMessage("gelukt");
    return true;
}
bool EigenLambda(platform::Dialogs &dlg)
{
    dlg.warning("eerst");
    const auto leeg = [](int n) { return n == 0 ? false : true; };
    std::sort(a.begin(), a.end(), [](int x, int y) { if (x < 0) return false; return x < y; });
    return leeg(1);
}
bool AnderVoorwerp(Logger &log)
{
    log.warning("geen dialogs");
    return false;
}
bool MeldingOpEenAnderPad(platform::Dialogs &dlg, int n)
{
    try {
        if (n == 1) {
            dlg.warning("al gedaan");
            return true;
        }
        schrijf({(naam + u'.').left(3)});
    } catch (...) {
        return false;
    }
    return true;
}
void MisschienMelden(platform::Dialogs &dlg, bool fout)
{
    if (fout)
        dlg.warning("fout");
}
bool NaEenHelperDieNietAltijdMeldt(platform::Dialogs &dlg)
{
    MisschienMelden(dlg, false);
    return false;
}
ItemUitkomst Gelukt(const QString &wat)
{
    return ItemUitkomst{wat, true, {}};
}
std::optional<QString> Voortgang(const std::function<void(const QString &)> &stap)
{
    stap("Uitvoeren");
    return std::nullopt;
}
''', []),
]


def write(root, path, text):
    os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
    with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
        f.write(text)


def run(script, root, *folders):
    result = subprocess.run([sys.executable, script, root, *folders], capture_output=True, text=True)
    return result.returncode, result.stdout


def main():
    script = sys.argv[1]
    failures = []
    for name, source, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            write(root, 'platform/actions/dialogs.h', DIALOGS_H)
            write(root, 'deliverynotes/notes/module.h', MODULE_H)
            write(root, 'deliverynotes/notes/plant.cpp', source)
            code, out = run(script, root)
            found = sorted(line.split(' shows')[0].split('/')[-1] for line in out.splitlines() if ' shows ' in line)
            if found != sorted(expected) or code != (1 if expected else 0):
                failures.append(f'{name}: expected {expected} (exit {1 if expected else 0}), got {found} (exit {code})\n{out}')

    # Windows are left alone, and a folder can be chosen or left out.
    with tempfile.TemporaryDirectory() as root:
        write(root, 'platform/actions/dialogs.h', DIALOGS_H)
        planted = CASES[0][1]
        for path in ('deliverynotes/forms/frmnota.cpp', 'deliverynotes/notes/notadialog.cpp', 'app/opstart.cpp'):
            write(root, path, planted)
        if run(script, root)[0] != 0:
            failures.append('a window was checked')
        write(root, 'deliverynotes/lots/plant.cpp', planted)
        write(root, 'orders/plant.cpp', planted)
        for folders, expected in ((('deliverynotes',), 1), (('deliverynotes', '-deliverynotes/lots'), 0),
                                  (('messaging',), 0), ((), 1)):
            if run(script, root, *folders)[0] != expected:
                failures.append(f'folders {folders}: expected exit {expected}')

    for failure in failures:
        print(failure)
    print(f'failed cases: {len(failures)}')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
