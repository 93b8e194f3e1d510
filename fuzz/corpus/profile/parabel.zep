[GRAF]
Titel=Die Überschrift
Xachse=Die X-Achse
Yachse=Die Y-Achse
Notiz=Notiz
Rahmen=1
Punkte=1
Punkt=0
Kreis=0
Raute=1
Kreuz=0
Kurve=1
Linear=1
Exakt=0
Gemittel=0
Regress=0
Rlin=0
Rlog=0
Rexp=0
Rpot=0
Rfunk=0
Radius=1

[XOPT]
Xlog=0
Xvalue=1
Xminor=1
Xmajor=1
Xmingrid=0
Xmajgrid=1
Xauto=1
Xn=1
Xa=0
Xr=0
Xabs=
Xrel=5
Uxmn=0
Uxmx=100
Uxein=10

[YOPT]
Ylog=0
Yvalue=1
Yminor=1
Ymajor=1
Ymingrid=0
Ymajgrid=1
Yauto=1
Yn=1
Ya=0
Yr=0
Yabs=
Yrel=5
Uymn=0
Uymx=100
Uyein=10

[XYCALC]
Formel=Y=X*Y

[XCALC]
Formel=X*X

[YCALC]
Formel=Y+1

[FUNKTION]
Formel=(9,81/2)*x^2

[RECHNER]
Formel=e/me
Variable=Pi

[FARBEN]
Rahmen=00000000
Xachse=00000000
Yachse=00000000
Punkte=00000000
Verbinde=00000000
Funktion=00000000

[FONT]
Titel=Courier New,160,0,0,0,0,0,0,0,0,0,0,0,0,0,00000000
Xachse=Courier New,160,0,0,0,0,0,0,0,0,0,0,0,0,0,00000000
Yachse=Courier New,160,0,0,0,0,0,0,0,0,0,0,0,0,0,00000000
Xnum=Courier New,160,0,0,0,0,0,0,0,0,0,0,0,0,0,00000000
Ynum=Courier New,160,0,0,0,0,0,0,0,0,0,0,0,0,0,00000000
Formel=Courier New,160,0,0,0,0,0,0,0,0,0,0,0,0,0,00000000
Notiz=Courier New,160,0,0,0,0,0,0,0,0,0,0,0,0,0,00000000
