// The first sheet of a spreadsheet file (.xlsx or .ods) as the CSV text the
// builder reads: one line per row, the fields separated by commas, each cell
// as the file stores its value (numbers with a decimal point, text as typed,
// the last computed value of a formula), RFC 4180 quotes where a text needs
// them. Every row has the sheet's width, as a spreadsheet's own CSV export
// writes it; empty rows after the last filled one are left out.
//
// The file's kind comes from its parts, not its name. Only the parts the
// sheet needs are unpacked, each up to a bound given by the size the zip
// declares (fflate never writes past it); the CSV is cut off at `limit`
// bytes. What cannot be read is refused with a SheetRefusal.

// The bytes a sheet's XML part may unpack to, per byte of CSV the page
// accepts: LibreOffice's .ods of the demo's monthly records takes 36.
const PART_BYTES_PER_CSV_BYTE = 48;
const SHEET_ML = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
const RELATIONSHIPS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
const TABLE = 'urn:oasis:names:tc:opendocument:xmlns:table:1.0';
const OFFICE = 'urn:oasis:names:tc:opendocument:xmlns:office:1.0';
const TEXT = 'urn:oasis:names:tc:opendocument:xmlns:text:1.0';

// Why a file was not read: `reason` is 'damaged' (with what in `detail`),
// 'noSheet' or 'tooLarge'.
export class SheetRefusal extends Error {
  constructor(reason, detail = '') {
    super(detail ? `${reason}: ${detail}` : reason);
    this.reason = reason;
    this.detail = detail;
  }
}

// Whether a file's name says it is a spreadsheet this reader takes.
export const isSpreadsheetName = (name) => /\.(xlsx|ods)$/i.test(name);

// The first sheet of the zipped spreadsheet `bytes` as CSV text of at most
// `limit` bytes; `unzipSync` is fflate's.
export function firstSheetAsCsv(bytes, unzipSync, limit) {
  const zip = zipReader(bytes, unzipSync, limit * PART_BYTES_PER_CSV_BYTE);
  const sheet = zip.has('content.xml') ? odsFirstSheet(zip) : zip.has('[Content_Types].xml') ? xlsxFirstSheet(zip) : null;
  if (!sheet) throw new SheetRefusal('noSheet');
  return csvOf(sheet, limit);
}

// The names in the zip, and its parts unpacked on demand, each at most `partLimit` bytes.
function zipReader(bytes, unzipSync, partLimit) {
  const unzip = (filter) => {
    try {
      return unzipSync(bytes, { filter });
    } catch (error) {
      throw new SheetRefusal('damaged', error.message);
    }
  };
  const names = new Set();
  unzip(({ name }) => { names.add(name); return false; });
  return {
    has: (name) => names.has(name),
    // The part `name` as an XML document, null when the zip has none.
    xml(name) {
      if (!names.has(name)) return null;
      let tooLarge = false;
      const part = unzip((entry) => {
        if (entry.name !== name) return false;
        tooLarge = entry.originalSize > partLimit;
        return !tooLarge;
      })[name];
      if (tooLarge) throw new SheetRefusal('tooLarge');
      const document = new DOMParser().parseFromString(new TextDecoder().decode(part), 'application/xml');
      if (document.getElementsByTagName('parsererror').length > 0) throw new SheetRefusal('damaged', name);
      return document;
    },
  };
}

// A sheet as read: rows of { count, cells }, each cell { column, count, value }
// (0-based columns), `count` times over for repeated rows and cells.
const row = (cells, count = 1) => ({ count, cells });
const children = (element, namespace, name) =>
  Array.from(element.children).filter((child) => child.namespaceURI === namespace && child.localName === name);
const descendants = (element, namespace, name) => Array.from(element.getElementsByTagNameNS(namespace, name));
const counted = (element, name) => {
  const count = Number(element.getAttributeNS(TABLE, name) || 1);
  return Number.isSafeInteger(count) && count > 0 ? count : 1;
};

// The first table of an .ods: the office's own values of numbers, dates and
// truth values, the paragraphs of a text.
function odsFirstSheet(zip) {
  const content = zip.xml('content.xml');
  const spreadsheet = content && descendants(content, OFFICE, 'spreadsheet')[0];
  const table = spreadsheet && children(spreadsheet, TABLE, 'table')[0];
  if (!table) return null;
  const rows = [];
  // Rows may sit in header and grouping elements.
  const collect = (parent) => {
    for (const child of parent.children) {
      if (child.namespaceURI !== TABLE) continue;
      if (child.localName === 'table-row') rows.push(row(odsCells(child), counted(child, 'number-rows-repeated')));
      else if (['table-header-rows', 'table-row-group', 'table-rows'].includes(child.localName)) collect(child);
    }
  };
  collect(table);
  return rows;
}

function odsCells(rowElement) {
  const cells = [];
  let column = 0;
  for (const cell of rowElement.children) {
    if (cell.namespaceURI !== TABLE || !['table-cell', 'covered-table-cell'].includes(cell.localName)) continue;
    const count = counted(cell, 'number-columns-repeated');
    cells.push({ column, count, value: odsValue(cell) });
    column += count;
  }
  return cells;
}

const ODS_VALUE_ATTRIBUTE = { float: 'value', percentage: 'value', currency: 'value', date: 'date-value',
  time: 'time-value', boolean: 'boolean-value' };

function odsValue(cell) {
  const type = cell.getAttributeNS(OFFICE, 'value-type');
  if (ODS_VALUE_ATTRIBUTE[type]) return cell.getAttributeNS(OFFICE, ODS_VALUE_ATTRIBUTE[type]);
  if (type !== 'string') return '';
  if (cell.hasAttributeNS(OFFICE, 'string-value')) return cell.getAttributeNS(OFFICE, 'string-value');
  return children(cell, TEXT, 'p').map(odsText).join('\n');
}

// A paragraph's text: its runs of spaces (text:s), tabs and line breaks written out.
function odsText(node) {
  let text = '';
  for (const child of node.childNodes) {
    if (child.nodeType === Node.TEXT_NODE) text += child.data;
    else if (child.namespaceURI !== TEXT) continue;
    else if (child.localName === 's') text += ' '.repeat(Math.min(Number(child.getAttributeNS(TEXT, 'c') || 1) || 1, 1024));
    else if (child.localName === 'tab') text += '\t';
    else if (child.localName === 'line-break') text += '\n';
    else text += odsText(child);
  }
  return text;
}

// The first sheet of a .xlsx, found through the workbook's relationships.
function xlsxFirstSheet(zip) {
  const workbookPath = relationTargets(zip, '')
    .find(({ type }) => type.endsWith('/officeDocument'))?.path ?? 'xl/workbook.xml';
  const workbook = zip.xml(workbookPath);
  const first = workbook && descendants(workbook, SHEET_ML, 'sheet')[0];
  if (!first) return null;
  const relations = relationTargets(zip, workbookPath);
  const sheetPath = relations.find(({ id }) => id === first.getAttributeNS(RELATIONSHIPS, 'id'))?.path;
  const sheet = sheetPath && zip.xml(sheetPath);
  const data = sheet && descendants(sheet, SHEET_ML, 'sheetData')[0];
  if (!data) return null;
  const stringsPath = relations.find(({ type }) => type.endsWith('/sharedStrings'))?.path;
  const strings = stringsPath ? sharedStrings(zip.xml(stringsPath)) : [];
  return xlsxRows(data, strings);
}

// The relationships of the part `source` ('' for the package): { id, type, path }.
function relationTargets(zip, source) {
  const folder = source.slice(0, source.lastIndexOf('/') + 1);
  const relations = zip.xml(`${folder}_rels/${source.slice(folder.length)}.rels`);
  if (!relations) return [];
  return Array.from(relations.getElementsByTagName('Relationship'), (relation) => ({
    id: relation.getAttribute('Id'),
    type: relation.getAttribute('Type') ?? '',
    path: partPath(folder, relation.getAttribute('Target') ?? ''),
  }));
}

// A relationship's target as a name in the zip: from the package's root when
// it starts with '/', otherwise from the folder of its source.
function partPath(folder, target) {
  const parts = [];
  for (const step of (target.startsWith('/') ? target : folder + target).split('/')) {
    if (step === '..') parts.pop();
    else if (step !== '' && step !== '.') parts.push(step);
  }
  return parts.join('/');
}

// The shared strings: each one's text runs, without the phonetic hints.
function sharedStrings(document) {
  if (!document) return [];
  return descendants(document, SHEET_ML, 'si').map(inlineText);
}

const inlineText = (item) => descendants(item, SHEET_ML, 't')
  .filter((t) => t.parentNode.localName !== 'rPh').map((t) => t.textContent).join('');

// Column letters of a cell reference ("AB12") as a 0-based column, null without any.
function referenceColumn(reference) {
  const letters = /^([A-Z]{1,3})[0-9]+$/.exec(reference ?? '');
  if (!letters) return null;
  return [...letters[1]].reduce((column, letter) => 26 * column + letter.charCodeAt(0) - 64, 0) - 1;
}

function xlsxRows(data, strings) {
  const rows = [];
  let next = 1;
  for (const rowElement of children(data, SHEET_ML, 'row')) {
    const number = Number(rowElement.getAttribute('r') || next);
    if (!Number.isSafeInteger(number) || number < next) throw new SheetRefusal('damaged', `row ${rowElement.getAttribute('r')}`);
    if (number > next) rows.push(row([], number - next));
    const cells = [];
    let column = 0;
    for (const cell of children(rowElement, SHEET_ML, 'c')) {
      column = referenceColumn(cell.getAttribute('r')) ?? column;
      cells.push({ column, count: 1, value: xlsxValue(cell, strings) });
      column += 1;
    }
    rows.push(row(cells));
    next = number + 1;
  }
  return rows;
}

function xlsxValue(cell, strings) {
  const type = cell.getAttribute('t');
  if (type === 'inlineStr') {
    const inline = children(cell, SHEET_ML, 'is')[0];
    return inline ? inlineText(inline) : '';
  }
  const stored = children(cell, SHEET_ML, 'v')[0]?.textContent ?? '';
  if (type !== 's' || stored === '') return stored;
  const string = strings[Number(stored)];
  if (string === undefined) throw new SheetRefusal('damaged', `shared string ${stored}`);
  return string;
}

// A field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line end.
const field = (value) => (/[",\r\n]/.test(value) ? `"${value.replaceAll('"', '""')}"` : value);

// The rows as CSV text, each as wide as the widest filled row; refused when
// longer than `limit` bytes.
function csvOf(rows, limit) {
  const filled = (cells) => cells.some(({ value }) => value !== '');
  const width = Math.max(0, ...rows.flatMap(({ cells }) =>
    cells.filter(({ value }) => value !== '').map(({ column, count }) => column + count)));
  const last = rows.findLastIndex(({ cells }) => filled(cells));
  if (width - 1 > limit) throw new SheetRefusal('tooLarge');
  const encoder = new TextEncoder();
  const lines = [];
  let bytes = 0;
  for (const { count, cells } of rows.slice(0, last + 1)) {
    const fields = new Array(width).fill('');
    for (const cell of cells) {
      for (let column = cell.column; column < Math.min(cell.column + cell.count, width); ++column)
        fields[column] = field(cell.value);
    }
    const line = `${fields.join(',')}\n`;
    const lineBytes = encoder.encode(line).length;
    for (let copy = 0; copy < count; ++copy) {
      bytes += lineBytes;
      if (bytes > limit) throw new SheetRefusal('tooLarge');
      lines.push(line);
    }
  }
  return lines.join('');
}
