// The page's spreadsheet reader (web/src/spreadsheet.js) in headless
// Chromium, for its DOMParser, with the page's fflate: files saved by
// LibreOffice give back the CSV they were made from, the parts of .xlsx and
// .ods that LibreOffice does not write are read as the formats define them,
// and damaged, foreign or oversized files are refused, each for its reason.
// The LibreOffice files in tests/web/fixtures were made from the CSV beside
// them (or the demo's monthly records) with
//   soffice --headless --infilter=CSV:44,34,76,1 --convert-to xlsx (or ods) FILE.csv
//   node --test tests/web/spreadsheet.test.mjs
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchBrowser } from './browser.mjs';
import { float, ods, string, tableRow, worksheet, xlsx, zipOf } from './sheets.mjs';

const SOURCE = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const FIXTURES = join(SOURCE, 'tests/web/fixtures');
const fflatePackage = createRequire(join(SOURCE, 'web/package.json'));
const { strToU8 } = fflatePackage('fflate');
const LIMIT = 1 << 20;

let browser, page;
before(async () => {
  browser = await launchBrowser();
  page = await browser.newPage();
  const reader = await readFile(join(SOURCE, 'web/src/spreadsheet.js'), 'utf8');
  const fflate = await readFile(fflatePackage.resolve('fflate').replace(/lib\/node\.cjs$/, 'esm/browser.js'), 'utf8');
  // Both modules imported from blob addresses; the reader as window.readSheet.
  await page.evaluate(async (readerSource, fflateSource) => {
    const moduleOf = (text) => import(URL.createObjectURL(new Blob([text], { type: 'text/javascript' })));
    const [{ firstSheetAsCsv, SheetRefusal }, { unzipSync }] = await Promise.all([moduleOf(readerSource), moduleOf(fflateSource)]);
    window.readSheet = (bytes, limit) => {
      try {
        return { csv: firstSheetAsCsv(new Uint8Array(bytes), unzipSync, limit) };
      } catch (error) {
        if (!(error instanceof SheetRefusal)) throw error;
        return { refused: error.reason, detail: error.detail };
      }
    };
  }, reader, fflate);
});
after(async () => { await browser?.close(); });

const read = async (bytes, limit = LIMIT) => page.evaluate((array, most) => window.readSheet(array, most),
  Array.from(bytes), limit);

describe('files saved by LibreOffice', () => {
  // cells.csv holds a formula, which the sheet keeps with its value.
  const CASES = [
    { file: 'monthly.xlsx', csv: join(SOURCE, 'data/demo/monthly.csv') },
    { file: 'monthly.ods', csv: join(SOURCE, 'data/demo/monthly.csv') },
    { file: 'cells.xlsx', csv: join(FIXTURES, 'cells.csv'), computed: ['=1+2', '3'] },
    { file: 'cells.ods', csv: join(FIXTURES, 'cells.csv'), computed: ['=1+2', '3'] },
  ];
  for (const c of CASES) {
    test(`${c.file} reads as the CSV it was made from`, async () => {
      let expected = await readFile(c.csv, 'utf8');
      if (c.computed) expected = expected.replace(...c.computed);
      assert.deepEqual(await read(await readFile(join(FIXTURES, c.file))), { csv: expected });
    });
  }
});

describe('what other spreadsheets write', () => {
  const CASES = [
    { name: '.xlsx: inline strings, rich text runs without their phonetic hints, typed values',
      file: xlsx({
        strings: ['<r><t>ye</t></r><r><t>ar</t></r><rPh><t>x</t></rPh>'],
        rows: '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>month</t></is></c></row>'
          + '<row r="2"><c r="A2" t="str"><f>A3</f><v>text</v></c><c r="B2" t="b"><v>1</v></c>'
          + '<c r="C2" t="e"><v>#DIV/0!</v></c><c r="D2"><v>7.25</v></c></row>',
      }),
      csv: 'year,month,,\ntext,1,#DIV/0!,7.25\n' },
    { name: '.xlsx: cells and rows left out by their references, rows without references',
      file: xlsx({ rows: '<row r="2"><c r="C2"><v>3</v></c></row><row><c><v>1</v></c><c><v>2</v></c></row>'
        + '<row r="5"><c r="B5"><v>5</v></c></row>' }),
      csv: ',,\n,,3\n1,2,\n,,\n,5,\n' },
    { name: '.xlsx: the first sheet is the workbook\'s first, wherever its part is',
      file: xlsx({ sheets: [['Shown', 'rId7'], ['Other', 'rId1']],
        targets: [['rId1', 'worksheet', 'worksheets/sheet1.xml'], ['rId7', 'worksheet', '/xl/data/../sheets/a.xml']],
        rows: '<row r="1"><c r="A1"><v>2</v></c></row>',
        extra: { 'xl/sheets/a.xml': worksheet('<row r="1"><c r="A1"><v>1</v></c></row>') } }),
      csv: '1\n' },
    { name: '.ods: repeated cells and rows, header rows and groups, paragraphs with spaces, covered cells',
      file: ods(`<table:table-header-rows>${tableRow(`${string('<text:p>a<text:s text:c="3"/>b</text:p>')}${float(1, 2)}`)}`
        + '</table:table-header-rows>'
        + `<table:table-row-group>${tableRow(float(0.5), 2)}</table:table-row-group>`
        + tableRow(`<table:table-cell table:number-columns-repeated="2"/>${string('<text:p>x,</text:p><text:p>y</text:p>')}`
          + '<table:covered-table-cell office:value-type="date" office:date-value="1950-01-31"/>')
        + tableRow('<table:table-cell office:value-type="boolean" office:boolean-value="true"><text:p>TRUE</text:p>'
          + '</table:table-cell><table:table-cell office:value-type="string" office:string-value="s"/>')),
      csv: 'a   b,1,1,\n0.5,,,\n0.5,,,\n,,"x,\ny",1950-01-31\ntrue,s,,\n' },
    { name: '.ods: the empty rows and columns a saved sheet ends with are left out',
      file: ods(tableRow(`${float(1)}<table:table-cell table:number-columns-repeated="16000"/>`)
        + tableRow('<table:table-cell table:number-columns-repeated="16384"/>', 1048000)),
      csv: '1\n' },
    { name: '.ods: an empty sheet is no text at all',
      file: ods('', '<table:calculation-settings/>'),
      csv: '' },
  ];
  for (const c of CASES) {
    test(c.name, async () => {
      assert.deepEqual(await read(c.file), { csv: c.csv });
    });
  }
});

describe('refusals', () => {
  const row = (value) => `<row><c t="inlineStr"><is><t>${value}</t></is></c></row>`;
  const CASES = [
    { name: 'not a zip', file: strToU8('year,month\n1950,1\n'), refused: 'damaged' },
    { name: 'a zip of neither kind', file: zipOf({ 'word/document.xml': '<w/>' }), refused: 'noSheet' },
    { name: 'an .ods without a table', file: zipOf({ 'content.xml': '<a/>' }), refused: 'noSheet' },
    { name: '.xlsx whose workbook lists no sheet', file: xlsx({ sheets: [], rows: '' }), refused: 'noSheet' },
    { name: '.xlsx whose sheet is not XML', file: xlsx({ rows: '<row><c>' }), refused: 'damaged',
      detail: 'xl/worksheets/sheet1.xml' },
    { name: '.xlsx naming a shared string it does not hold', file: xlsx({ rows: '<row><c t="s"><v>3</v></c></row>' }),
      refused: 'damaged', detail: 'shared string 3' },
    { name: '.xlsx with its rows out of order', file: xlsx({ rows: '<row r="3"/><row r="2"/>' }),
      refused: 'damaged', detail: 'row 2' },
    // 100 bytes of CSV allow a sheet's part of a few kB; this one unpacks to 100 kB.
    { name: 'a part that unpacks beyond its bound', file: xlsx({ rows: `${' '.repeat(100000)}${row('1')}` }),
      limit: 100, refused: 'tooLarge' },
    { name: 'a row repeated past the bound of the CSV', file: ods(tableRow(float(1, 4), 1000000)), limit: 100,
      refused: 'tooLarge' },
    { name: 'a row wider than the bound of the CSV', file: ods(tableRow(float(1, 200))), limit: 100,
      refused: 'tooLarge' },
  ];
  for (const c of CASES) {
    test(c.name, async () => {
      const result = await read(c.file, c.limit);
      assert.equal(result.refused, c.refused, JSON.stringify(result));
      if (c.detail) assert.equal(result.detail, c.detail);
    });
  }

  test('a CSV of exactly the bound is read; one byte over is refused', async () => {
    // Ten rows of "1,1,1\n": 60 bytes.
    const file = ods(tableRow(float(1, 3), 10));
    assert.deepEqual(await read(file, 60), { csv: '1,1,1\n'.repeat(10) });
    assert.equal((await read(file, 59)).refused, 'tooLarge');
  });
});
