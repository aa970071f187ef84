5 # layers, too few lines
Thin film	SiO2	0,00002000
