// The text `template` with {0}, {1} … replaced by `values`.
export const filled = (template, values) => template.replace(/\{(\d)\}/g, (_, n) => String(values[Number(n)]));
