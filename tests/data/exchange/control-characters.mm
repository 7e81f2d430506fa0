MMMMM----- Recipe via Meal-Master (tm) v8.02

      Title: Apfelkuchen
 Categories: Kuchen
      Yield: 4 servings

    200 g  Mehl
      3    Äpfel

Die Äpfel schälen.



Backen.
MMMMM
