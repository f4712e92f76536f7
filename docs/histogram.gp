# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# Where the light of a bundle of a million parallel rays per band leaves the drop, after one
# and after two reflections, from the table that
#   iridella-render --bundle 1000000 --histogram 0.25 --bands all --order 1,2 > histogram.csv
# writes: the light of each bin of a quarter degree, each band in its own colour, over the
# angle from the antisolar point. The primary bow is the bright edge near 42 degrees, the
# secondary the one near 51 with its colours the other way round, and between them no light
# of either leaves: the dark band.
set datafile separator comma
set key right top
set xlabel 'angle from the antisolar point (degrees)'
set ylabel 'light per bin (rays of sunlight)'
set xrange [30:60]
set grid
set terminal png size 560,340 noenhanced
set output 'histogram.png'
bands = 'Rosso Arancio Giallo Verde Blu Indaco Viola'
colours = '#ff0000 #ffa000 #ffff00 #008000 #00ffff #0000ff #800080'
plot for [i=1:7] 'histogram.csv' using (($1 + $2) / 2):(column(2 * i + 2)) \
    with steps linewidth 2 linecolor rgb word(colours, i) title word(bands, i)
