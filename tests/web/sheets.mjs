// Small .xlsx and .ods files for the page tests, written part by part as
// the formats define them, zipped with the page's fflate.
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const SOURCE = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const { zipSync, strToU8 } = createRequire(join(SOURCE, 'web/package.json'))('fflate');

// A zip of `parts` (name: text).
export const zipOf = (parts) => zipSync(Object.fromEntries(Object.entries(parts).map(([name, text]) => [name, strToU8(text)])));
const SML = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
  + ' xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"';
const REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const relations = (list) => '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
  + list.map(([id, type, target]) => `<Relationship Id="${id}" Type="${REL}/${type}" Target="${target}"/>`).join('')
  + '</Relationships>';
// A sheet's part holding `rows` (row elements).
export const worksheet = (rows) => `<worksheet ${SML}><sheetData>${rows}</sheetData></worksheet>`;

// A .xlsx whose workbook lists `sheets` ([name, relation id]) with the
// relations `targets`; its sheet part `sheetName` holds `rows` (row elements),
// its shared strings the `si` contents `strings`; `extra` adds parts.
export function xlsx({ rows, strings = [], sheets = [['First', 'rId1']],
  targets = [['rId1', 'worksheet', 'worksheets/sheet1.xml'], ['rId9', 'sharedStrings', 'sharedStrings.xml']],
  sheetName = 'xl/worksheets/sheet1.xml', extra = {} }) {
  return zipOf({
    '[Content_Types].xml': '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>',
    '_rels/.rels': relations([['rId1', 'officeDocument', 'xl/workbook.xml']]),
    'xl/workbook.xml': `<workbook ${SML}><sheets>${sheets.map(([name, id], k) =>
      `<sheet name="${name}" sheetId="${k + 1}" r:id="${id}"/>`).join('')}</sheets></workbook>`,
    'xl/_rels/workbook.xml.rels': relations(targets),
    'xl/sharedStrings.xml': `<sst ${SML}>${strings.map((s) => `<si>${s}</si>`).join('')}</sst>`,
    [sheetName]: worksheet(rows),
    ...extra,
  });
}

// An .ods whose first table holds `rows` (table:table-row elements).
export const ods = (rows, before = '') => zipOf({
  mimetype: 'application/vnd.oasis.opendocument.spreadsheet',
  'content.xml': '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
    + ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
    + ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>'
    + `${before}<table:table table:name="First">${rows}</table:table>`
    + '<table:table table:name="Second"><table:table-row><table:table-cell office:value-type="float" office:value="9"/>'
    + '</table:table-row></table:table></office:spreadsheet></office:body></office:document-content>',
});
export const float = (value, repeat = 1) =>
  `<table:table-cell table:number-columns-repeated="${repeat}" office:value-type="float" office:value="${value}"/>`;
export const string = (paragraphs) => `<table:table-cell office:value-type="string">${paragraphs}</table:table-cell>`;
export const tableRow = (cells, repeat = 1) => `<table:table-row table:number-rows-repeated="${repeat}">${cells}</table:table-row>`;

// The .xlsx a spreadsheet saves `csv` (plain fields, no quotes) as:
// numbers as values, other text inline.
export function xlsxOfCsv(csv) {
  const cell = (value) => (/^-?[0-9.]+$/.test(value) ? `<c><v>${value}</v></c>`
    : `<c t="inlineStr"><is><t>${value}</t></is></c>`);
  const rows = csv.split('\n').filter((line) => line !== '')
    .map((line, k) => `<row r="${k + 1}">${line.split(',').map(cell).join('')}</row>`);
  return xlsx({ rows: rows.join('') });
}
