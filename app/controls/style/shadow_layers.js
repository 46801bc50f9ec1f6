.pragma library

// The light layers of the Material elevation shadow (Shadow.qml), one table per layer for the elevation
// levels dp 0, 1, 3, 6, 8 and 12: y offset, blur, spread. Shared by every shadow.
const keyTable = [[0, 0, 0], [1, 2, 0], [1, 2, 0], [1, 3, 0], [2, 3, 0], [4, 4, 0]];
const ambientTable = [[0, 0, 0], [1, 3, 1], [2, 6, 2], [4, 8, 3], [6, 10, 4], [8, 12, 6]];

// The layer of `table` at `elevation`, interpolated between the theme's elevation `levels`: y offset,
// sigma, spread and `alpha` (0 without elevation), as the shader takes it.
function layer(table, alpha, elevation, levels) {
    const e = Math.max(0, Math.min(elevation, 12));
    let i = 1;
    while (i < levels.length - 1 && levels[i] < e)
        ++i;
    const t = Math.max(0, Math.min(1, (e - levels[i - 1]) / (levels[i] - levels[i - 1])));
    const a = table[i - 1], b = table[i];
    const mix = (k) => a[k] + (b[k] - a[k]) * t;
    return Qt.vector4d(mix(0), mix(1) / 2, mix(2), e > 0 ? alpha : 0);
}
