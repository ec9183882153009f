// Reads each interchange named on the command line with an EDIFACT parser
// written elsewhere (the npm package "edifact") and checks its envelope:
// every UNH closed by a UNT that counts its segments and repeats its
// reference, and a UNZ that counts the messages and repeats the UNB
// reference. Prints one JSON line per file: {"bestand", "fout"} or
// {"bestand", "segmenten", "berichten", "waarden"}, where "waarden" holds
// every segment as its elements' components, released characters restored.
// Exits with 1 when any file fails.
'use strict';
const fs = require('fs');
const Parser = require('edifact/parser.js');
const Validator = require('edifact/validator.js');

function lees(tekst) {
  const segmenten = [];
  let elementen, componenten, syntaxId = false;
  // No segment tables: the auctions' messages are their own, only the
  // syntax, the character set and the envelope are checked here.
  const parser = new Parser(new Validator());
  parser.onopensegment = function (naam) {
    syntaxId = naam === 'UNB';
    segmenten.push({ naam: naam, elementen: elementen = [] });
  };
  parser.onelement = function () { elementen.push(componenten = []); };
  parser.oncomponent = function (waarde) {
    // The UNB's first component names the character set the rest must keep to.
    if (syntaxId) {
      this.encoding(waarde);
      syntaxId = false;
    }
    componenten.push(waarde);
  };
  parser.write(tekst);
  parser.end();
  return segmenten;
}

function element(segment, e, c) {
  const el = segment.elementen[e] || [];
  return el[c || 0] === undefined ? '' : el[c || 0];
}

function envelop(segmenten) {
  const eerste = segmenten[0] && segmenten[0].naam === 'UNA' ? 1 : 0;
  if (!segmenten[eerste] || segmenten[eerste].naam !== 'UNB') throw new Error('geen UNB aan het begin');
  const unb = segmenten[eerste];
  let berichten = 0, unh = -1;
  for (let i = eerste + 1; i < segmenten.length; ++i) {
    const s = segmenten[i];
    if (s.naam === 'UNH') {
      if (unh >= 0) throw new Error('UNH zonder UNT voor segment ' + i);
      unh = i;
      ++berichten;
    } else if (s.naam === 'UNT') {
      if (unh < 0) throw new Error('UNT zonder UNH');
      if (element(s, 0) !== String(i - unh + 1))
        throw new Error('UNT telt ' + element(s, 0) + ' segmenten, het bericht heeft er ' + (i - unh + 1));
      if (element(s, 1) !== element(segmenten[unh], 0)) throw new Error('UNT-referentie wijkt af van UNH');
      unh = -1;
    } else if (s.naam === 'UNZ') {
      if (i !== segmenten.length - 1) throw new Error('segmenten na UNZ');
      if (unh >= 0) throw new Error('UNZ binnen een bericht');
      if (element(s, 0) !== String(berichten)) throw new Error('UNZ telt ' + element(s, 0) + ' berichten, er zijn er ' + berichten);
      if (element(s, 1) !== element(unb, 4)) throw new Error('UNZ-referentie wijkt af van UNB');
      return berichten;
    }
  }
  throw new Error('geen UNZ');
}

for (const bestand of process.argv.slice(2)) {
  // Our files put each segment on a line of its own: the line break after a
  // terminator is no part of the interchange; any other one is a character
  // that the parser must judge.
  const tekst = fs.readFileSync(bestand, 'latin1').replace(/'\r?\n/g, "'");
  try {
    const segmenten = lees(tekst);
    const berichten = envelop(segmenten);
    const waarden = segmenten.map((s) => [s.naam].concat(s.elementen.map((e) => e.join(':'))).join('+'));
    console.log(JSON.stringify({ bestand: bestand, segmenten: segmenten.length, berichten: berichten, waarden: waarden }));
  } catch (e) {
    console.log(JSON.stringify({ bestand: bestand, fout: e.message }));
    process.exitCode = 1;
  }
}
