9
Halfspace	Air
Simple layer	TiO2	0.00010000	incoherent
Rough interface	EXP(-C1*X)	1.00000000E-0012	0.25000000
Begin superlattice	3
Thick layer	Glass	0.10000000
End superlattice	
Variable thickness	SiO2	0.00010000	0.00000200	2
Concentration gradient	TiO2	0.00003000	coherent	4	0.5000	1.00000000E-0012	2.0000	3.0000	4.0000	5.0000	Top	Noname	Slope	D	E	F	C1+C3*X
Anisotropic layer	TiO2	SiO2	0.00005000	coherent
