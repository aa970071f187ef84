1
Thin film	SiO2	0.00001000
