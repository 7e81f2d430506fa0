MMMMM----- Recipe via Meal-Master (tm) v8.02

      Title: Linsensuppe mit Speck
 Categories: Suppe, Eintopf
      Yield: 4 servings

    250 g  Tellerlinsen
      1 l  Gemüsebrühe
    100 g  Speckwürfel
      2    Karotten
      1    Zwiebel
      1 tb Essig
           Salz und Pfeffer

  Die Linsen über Nacht einweichen und abgießen.

  Speck und Zwiebel anbraten, Karotten zugeben, mit der Brühe aufgießen
  und die Linsen darin 40 Minuten köcheln lassen.

  Mit Essig, Salz und Pfeffer abschmecken.

MMMMM

MMMMM----- Recipe via Meal-Master (tm) v8.02

      Title: Kartoffelsalat
 Categories: Salat, Beilage
      Yield: 4 servings

      1 kg Festkochende Kartoffeln
    250 ml Fleischbrühe
      1    Zwiebel
      3 tb Weißweinessig
      4 tb Öl
      1 ts Senf

  Die Kartoffeln kochen, pellen und in Scheiben schneiden.

  Zwiebel fein würfeln, mit Brühe, Essig und Senf aufkochen und warm
  über die Kartoffeln gießen. Das Öl unterheben und eine Stunde ziehen
  lassen.

MMMMM

MMMMM----- Recipe via Meal-Master (tm) v8.02

      Title: Apfelstrudel
 Categories: Backen, Dessert
      Yield: 8 servings

MMMMM-----------------------------TEIG-----------------------------
    250 g  Mehl
    125 ml Lauwarmes Wasser
      3 tb Öl
      1 pn Salz
MMMMM----------------------------FÜLLUNG----------------------------
      1 kg Äpfel
     80 g  Zucker
     50 g  Rosinen
      1 ts Zimt

  Den Teig kneten und eine halbe Stunde ruhen lassen.

  Die Äpfel schälen, in dünne Scheiben schneiden und mit Zucker, Rosinen
  und Zimt mischen.

  Den Teig dünn ausziehen, füllen, aufrollen und bei 190 Grad 45 Minuten
  backen.

MMMMM

MMMMM----- Recipe via Meal-Master (tm) v8.02

      Title: Rührei mit Schnittlauch
 Categories: Frühstück
      Yield: 2 servings

      4    Eier
      4 tb Milch
      1 tb Butter
      1    Bund Schnittlauch

  Eier mit Milch verquirlen, in der Butter bei milder Hitze stocken
  lassen und mit Schnittlauch bestreuen.

MMMMM
