PMMMMM----- Tarvos Kulinaro 1.0.0 nach MEAL-MASTER

      Title: Brot
 Categories: Backen,Schnell
   Servings: 4 Portionen

MMMMM--------------------------Teig-------------------------
    1/2 TL Salz
MMMMM-------------------------_____-------------------------
    200 g  Mehl
  1 1/2    Prise Zucker
   0,33    Sonnenblumenkerne und
           -Kürbiskerne (geröstet,
           -grob gehackt)
MMMMM------------------------QUELLE-------------------------
           -Omas Kochbuch

MMMMM------------------------Vorbereitung-------------------
Alles verkneten.

MMMMM-------------------------_____-------------------------
Backen.
MMMMM
