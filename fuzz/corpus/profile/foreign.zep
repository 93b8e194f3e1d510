[Eigenes]
Lehrer=x

[graf]
titel=alt
; Kommentar
ohne
[ GRAF ]
Radius=abc
