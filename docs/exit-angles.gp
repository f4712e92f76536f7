# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# The exit angles of the seven bands over the angle of incidence, from the table that
#   iridella-render --sweep 0:90:0.5 --bands all --degrees > exit-angles.csv
# writes, each band in its own colour; each curve's top is the band's rainbow ray.
set datafile separator comma
set key autotitle columnhead left top
set xlabel 'angle of incidence (degrees)'
set ylabel 'exit angle (degrees)'
set grid
set terminal png size 560,340
set output 'exit-angles.png'
colours = '#ff0000 #ffa000 #ffff00 #008000 #00ffff #0000ff #800080'
plot for [i=2:8] 'exit-angles.csv' using 1:i with lines linewidth 2 linecolor rgb word(colours, i - 1)
